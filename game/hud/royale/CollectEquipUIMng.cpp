/*
 * Draws the saved bag into the slots, tracks the selected slot and opens a tip card for a pickup
 * when an event reports it. The slots hold no order of their own: a refresh rewrites them by index
 * from the list in SaveData. Awake subscribes to the events, while Start hooks the buttons and
 * gathers the slots. Tip cards are taken from the scene node pool and closed through it.
 */
#include "game/hud/royale/CollectEquipUIMng.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/royale/ChickenBag.h"
#include "game/battle/royale/EquipCollectItem.h"
#include "game/combat/BattleLink.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"
#include "game/hud/royale/BagEquipItem.h"
#include "game/hud/royale/EquipTips.h"

#include <algorithm>

namespace game {

namespace {

// A shared empty vector stands in for a missing bag, so callers need no null check. The result
// refers to the saved list itself and is not a copy.
const std::vector<std::shared_ptr<RewardCardItem>>& Bag()
{
    static const std::vector<std::shared_ptr<RewardCardItem>> none;
    const auto& bag = SaveData::Instance().CollectEquipList;
    return bag ? *bag : none;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

}  // namespace

void CollectEquipUIMng::Awake() { Listen(true); }

void CollectEquipUIMng::OnDestroy() { Listen(false); }

// Builds the same four callbacks for both directions, since a removal has to name the object and
// method that were registered. An event added to one branch needs its twin in the other.
void CollectEquipUIMng::Listen(bool listen)
{
    const auto show = CallBack<EquipCollectItem*>(this, &CollectEquipUIMng::ShowEquipTip);
    const auto hide = CallBack<EquipCollectItem*>(this, &CollectEquipUIMng::HideEquipTip);
    const auto fresh = CallBack<>(this, &CollectEquipUIMng::FreshBagShow);
    const auto full = CallBack<>(this, &CollectEquipUIMng::ShowTips);
    if (listen) {
        EventCenter::AddListener(EventTypeEnum::ShowChickenEquipCardTip, show);
        EventCenter::AddListener(EventTypeEnum::HideChickenEquipCardTip, hide);
        EventCenter::AddListener(EventTypeEnum::FreshChickenEquipBag, fresh);
        EventCenter::AddListener(EventTypeEnum::BagSpacingNotEnough, full);
    } else {
        EventCenter::RemoveListener(EventTypeEnum::ShowChickenEquipCardTip, show);
        EventCenter::RemoveListener(EventTypeEnum::HideChickenEquipCardTip, hide);
        EventCenter::RemoveListener(EventTypeEnum::FreshChickenEquipBag, fresh);
        EventCenter::RemoveListener(EventTypeEnum::BagSpacingNotEnough, full);
    }
}

void CollectEquipUIMng::Start()
{
    if (GameEnum(SaveData::Instance().GameEnum) != GameEnum::CHICKEN_MODE) {
        GetSceneObject()->SetActive(false);
        return;
    }
    // The lambdas capture a Ref and test it, so a click that comes after this object is gone does
    // nothing.
    const engine::Ref<CollectEquipUIMng> self(this);
    if (btn_equipBag)
        btn_equipBag->onClick.AddListener([self] {
            if (self) self->ShowOrHideBag();
        });
    if (btn_deleteEquip)
        btn_deleteEquip->onClick.AddListener([self] {
            if (self) self->DeleteEquip();
        });
    InitSet();
}

void CollectEquipUIMng::InitSet()
{
    // Cleared first so that a second call does not list the slots twice. Children without a
    // BagEquipItem are skipped, so an index counts slots and not children.
    _collectEquipItemList.clear();
    if (engine::Transform* content = _equipBagContent.Get())
        for (int i = 0; i < content->GetChildCount(); ++i)
            if (auto* slot = content->GetChild(i)->GetSceneObject()->GetComponent<BagEquipItem>())
                _collectEquipItemList.emplace_back(slot);
    // Slots need their owner before the first click, because ThisClick drops a click without one.
    for (const auto& slot : _collectEquipItemList)
        if (slot) slot->Init(*this);
    ShowSlots(false);
}

void CollectEquipUIMng::FreshBagShow() { ShowSlots(true); }

// Every slot from the bag in order; with `select` the selection ends on the newest card.
void CollectEquipUIMng::ShowSlots(bool select)
{
    const auto& bag = Bag();
    // The slots set the limit: cards past the last slot are not shown.
    for (std::size_t i = 0; i < _collectEquipItemList.size(); ++i) {
        BagEquipItem* slot = _collectEquipItemList[i].Get();
        if (!slot) continue;
        if (i < bag.size()) {
            slot->SetData(bag[i]);
            // Each filled slot is selected in turn and takes the mark from the one before: with
            // three cards, slot 2 keeps it. An empty bag leaves the selection as it was.
            if (select) SelectCollectItem(slot);
        } else {
            slot->HideData();
        }
    }
}

void CollectEquipUIMng::SelectCollectItem(BagEquipItem* slot)
{
    // Hidden before the new mark is shown, so selecting the same slot again leaves its mark on.
    if (BagEquipItem* previous = _selectBagEquipItem.Get()) previous->HideSelectTip();
    _selectBagEquipItem = engine::Ref<BagEquipItem>(slot);
    if (slot) slot->ShowSelectTip();
}

void CollectEquipUIMng::ShowOrHideBag()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    if (!_equipBagScroll) return;
    const bool shown = !_equipBagScroll->IsActiveSelf();
    _equipBagScroll->SetActive(shown);
    if (shown) FreshBagShow();
}

void CollectEquipUIMng::ShowEquipTip(EquipCollectItem* pickup)
{
    if (!pickup || !_theFirstEquipTips) return;
    // Tested before the new tip is added, so the panels open for the first tip only; a later one
    // leaves the bag open or closed as the player set it.
    if (_showTipsRewardList.empty()) {
        SetShown(_equipTipsScroll, true);
        SetShown(_equipBagScroll, true);
        FreshBagShow();
    }
    // The copy goes under the template's parent and so lands in the same list.
    engine::SceneObject* original = _theFirstEquipTips->GetSceneObject();
    engine::SceneObject* copy =
        SceneNodePool::Instance()->CreateObject(original, original->GetTransform()->GetParent());
    auto* tip = copy ? copy->GetComponent<EquipTips>() : nullptr;
    if (!tip) return;
    tip->Init(*pickup);
    _showTipsRewardList.emplace_back(tip);
}

void CollectEquipUIMng::HideEquipTip(EquipCollectItem* pickup)
{
    // Matched by pickup, so tips may close in a different order than they opened. A pickup without
    // a tip leaves the panels alone.
    const auto tip = std::find_if(_showTipsRewardList.begin(), _showTipsRewardList.end(),
                                  [pickup](const auto& t) { return t && t->_thisEquipCollectItem.Get() == pickup; });
    if (tip == _showTipsRewardList.end()) return;
    // Closed before the entry is erased, because erasing invalidates the iterator.
    if (EquipTips* shown = tip->Get()) SceneNodePool::Instance()->CloseSceneNodeImmediately(shown->GetSceneObject());
    _showTipsRewardList.erase(tip);
    if (!_showTipsRewardList.empty()) return;
    SetShown(_equipTipsScroll, false);
    SetShown(_equipBagScroll, false);
}

void CollectEquipUIMng::DeleteEquip()
{
    BagEquipItem* slot = _selectBagEquipItem.Get();
    if (!slot) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    // The card leaves the bag before the battle is told to refresh, so the refresh does not run
    // against the old contents.
    ChickenBag::Remove(slot->_thisRewardCard);
    slot->HideData();
    BattleLink::Get().FreshChickenCollectEquipProp();
}

void CollectEquipUIMng::ShowTips()
{
    engine::SceneObject* notice = _tipsNotEnough.Get();
    if (!notice) return;
    notice->SetActive(true);
    // A notice raised again during its half-second opening would otherwise have two scale tweens
    // running; this way it opens afresh from zero height.
    engine::KillTweens(notice->GetTransform());
    notice->GetTransform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    engine::TweenScale(notice->GetTransform(), engine::Vector3::One(), 0.5f);
    // Restarts the count, so repeated attempts keep the notice up.
    _showTipsTimer = 0.0f;
}

void CollectEquipUIMng::Update()
{
    engine::SceneObject* notice = _tipsNotEnough.Get();
    if (!notice || !notice->IsActiveSelf()) return;
    _showTipsTimer += engine::Time::DeltaTime();
    // With frames of 0.5 seconds the notice goes on the fourth, when the sum reaches 2.0.
    if (_showTipsTimer < NoticeSeconds) return;
    notice->SetActive(false);
    _showTipsTimer = 0.0f;
}

}  // namespace game
