/*
 * Shows one card in a bag slot and passes a click on a filled slot to the owner given to Init,
 * which moves the selection mark.
 */
#include "game/hud/royale/BagEquipItem.h"

#include "engine/core/Log.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/hud/royale/CollectEquipUIMng.h"

namespace game {

void BagEquipItem::Init(CollectEquipUIMng& owner) { _ceUIMng = engine::Ref<CollectEquipUIMng>(&owner); }

void BagEquipItem::SetData(std::shared_ptr<RewardCardItem> card)
{
    _thisRewardCard = std::move(card);
    EquipItem* view = _equipItem.Get();
    if (!view || !_thisRewardCard) return;
    view->GetSceneObject()->SetActive(true);
    // The card's type is tested first; an EQUIP card without EquipData also falls through to the
    // weapon data.
    if (_thisRewardCard->Type == CardEnum::EQUIP && _thisRewardCard->EquipData)
        view->SetShow(*_thisRewardCard->EquipData);
    else if (_thisRewardCard->WeaponEquipData)
        view->SetShow(*_thisRewardCard->WeaponEquipData);
}

void BagEquipItem::HideData()
{
    // Only the view is hidden, which makes IsFilled false; _thisRewardCard keeps the last card
    // until the next SetData.
    if (_equipItem) _equipItem->GetSceneObject()->SetActive(false);
}

void BagEquipItem::ShowSelectTip()
{
    if (_select) _select->SetActive(true);
}

void BagEquipItem::HideSelectTip()
{
    if (_select) _select->SetActive(false);
}

bool BagEquipItem::IsFilled() const { return _equipItem && _equipItem->GetSceneObject()->IsActiveSelf(); }

void BagEquipItem::ThisClick()
{
    engine::Log::Info("Click CollectItem..");
    if (IsFilled() && _ceUIMng) _ceUIMng->SelectCollectItem(this);
}

}  // namespace game
