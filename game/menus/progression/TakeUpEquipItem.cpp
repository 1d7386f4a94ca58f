/*
 * Switches one equipment view on with a card's data or off again, and the view's own active flag
 * is the sole record of whether the slot is showing.
 */
#include "game/menus/progression/TakeUpEquipItem.h"

#include "game/framework/save/RewardCardItem.h"
#include "game/menus/arsenal/EquipItem.h"

namespace game {

void TakeUpEquipItem::ShowEquip(const RewardCardItem& card)
{
    EquipItem* view = _equipItem.Get();
    if (!view) return;
    view->GetSceneObject()->SetActive(true);
    // Any type other than EQUIP is read through WeaponEquipData.
    if (card.Type == CardEnum::EQUIP) {
        if (card.EquipData) view->SetShow(*card.EquipData);
    } else if (card.WeaponEquipData) {
        view->SetShow(*card.WeaponEquipData);
    }
}

void TakeUpEquipItem::HideEquip()
{
    if (EquipItem* view = _equipItem.Get()) view->GetSceneObject()->SetActive(false);
}

bool TakeUpEquipItem::Showing() const { return _equipItem && _equipItem->GetSceneObject()->IsActiveSelf(); }

}  // namespace game
