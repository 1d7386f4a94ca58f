/*
 * Fills one entry of a gun picker from a gun record and the save, and equips that gun when the
 * entry is clicked. Init stores the gun's id and the target slot, then decides from the save
 * whether the entry is visible. ClickWeapon reads both stored values, so Init has to run before a
 * click can equip the right gun.
 */
#include "game/menus/progression/SelectWeaponItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/GunWearLook.h"

#include <functional>

namespace game {

void SelectWeaponItem::Start() { BindClick(btn_Click, this, std::mem_fn(&SelectWeaponItem::ClickWeapon)); }

void SelectWeaponItem::ShowGunPicture(const GunData& gun, engine::Image* image)
{
    if (!image) return;
    image->sprite = MediumManager::Instance()->GetGunSprite(gun.GunName);
}

void SelectWeaponItem::Init(std::shared_ptr<GunData> gunData, bool isMain)
{
    data = std::move(gunData);
    IsMainWeapon = isMain;
    if (!data) {
        GetSceneObject()->SetActive(false);
        return;
    }
    GunID = data->ID;
    if (engine::Text* name = text_GunName.Get()) name->text = data->ShowName;
    ShowGunPicture(*data, image_Weapon.Get());
    SaveData& save = SaveData::Instance();
    const PlayerData& player = save.PlayerData;
    std::shared_ptr<SaveGunData> record;
    // The save may hold no gun map, or no entry for this id; record then stays null and the entry
    // is hidden.
    if (save.SaveGunDataDic)
        if (const auto found = save.SaveGunDataDic->find(GunID); found != save.SaveGunDataDic->end())
            record = found->second;
    const bool shown = record && record->GunHave && GunID != player.MainWeapon && GunID != player.SubWeapon;
    GetSceneObject()->SetActive(shown);
    if (!shown) return;
    engine::Log::Info("仓库中的枪温度更新" + data->GunName);
    // Past the return above, record is non-null, so its Wastage can be read.
    GunWearLook::Apply(record->Wastage, _HotAttack.Get(), _arrows.Get());
}

void SelectWeaponItem::ClickWeapon()
{
    AudioManager::Instance()->PlaySound(AudioType::equip);
    PlayerData& player = SaveData::Instance().PlayerData;
    (IsMainWeapon ? player.MainWeapon : player.SubWeapon) = GunID;
}

}  // namespace game
