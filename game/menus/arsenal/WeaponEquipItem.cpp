/*
 * Shows an attachment and lets the player choose it. The choice is shared through MediumManager's
 * WeaponEquipItem, which holds the chosen view's scene object; SelectEquip moves the mark from
 * that view to this one and then broadcasts the change.
 */
#include "game/menus/arsenal/WeaponEquipItem.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/menus/arsenal/EquipItem.h"

#include <functional>

namespace game {

void WeaponEquipItem::Start() { BindClick(btn_Select, this, std::mem_fn(&WeaponEquipItem::SelectEquip)); }

void WeaponEquipItem::Init(std::shared_ptr<WeaponEquipData> attachment, int index)
{
    Index = index;
    WeaponEquip = std::move(attachment);
    if (!WeaponEquip) return;
    if (text_Content) {
        if (const auto label = EquipItem::Label(*WeaponEquip)) text_Content->text = *label;
        text_Content->color = EquipItem::StarColor(WeaponEquip->Star);
    }
    if (image_WeaponIcon)
        image_WeaponIcon->sprite =
            MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, WeaponEquip->Name);
    // A view may be filled again with another attachment. Dropping the mark makes IsChosen false
    // even while MediumManager still points at this object.
    SetMark(false);
    MediumManager* medium = MediumManager::Instance();
    // The first view filled while the flag is set selects itself and clears it, so the views
    // filled after it do not take the choice over.
    if (medium->isSetFirstWeaponEquip) {
        SelectEquip();
        medium->isSetFirstWeaponEquip = false;
    }
}

void WeaponEquipItem::SetMark(bool shown)
{
    if (image_Select) image_Select->SetActive(shown);
}

bool WeaponEquipItem::IsChosen() const
{
    return MediumManager::Instance()->WeaponEquipItem.Get() == GetSceneObject() && image_Select &&
           image_Select->IsActiveSelf() && WeaponEquip;
}

void WeaponEquipItem::SelectEquip()
{
    AudioManager::Instance()->PlaySound(AudioType::choose);
    // Clicking the marked view again plays the sound but broadcasts nothing.
    if (image_Select && image_Select->IsActiveSelf()) return;
    MediumManager* medium = MediumManager::Instance();
    // The old mark goes before the new one is set, because the previous view can be this one after
    // a refill; the other order would wipe the new mark.
    if (engine::SceneObject* previous = medium->WeaponEquipItem.Get())
        if (auto* view = previous->GetComponent<WeaponEquipItem>()) view->SetMark(false);
    SetMark(true);
    medium->WeaponEquipItem = GetSceneObject();
    EventCenter::Broadcast(EventTypeEnum::FreshWeqSellMoney);
}

}  // namespace game
