/*
 * Builds a gun record whose attachment map, null until emplaced, gets an empty entry for each
 * WeaponEquipEnum slot.
 */
#include "game/framework/save/SaveGunData.h"

#include "game/framework/data/WeaponEquipEnum.h"

namespace game {

SaveGunData::SaveGunData(int level, int have) : GunLevel(level), GunHave(have)
{
    WeaponEquipEquipDic.emplace();
    for (const auto& [slot, name] : EnumNames<WeaponEquipEnum>::members)
        (*WeaponEquipEquipDic)[static_cast<int>(slot)] = nullptr;
}

}  // namespace game
