#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The attachment slot of a gun; the values are also the keys of SaveGunData::WeaponEquipEquipDic.
enum class WeaponEquipEnum
{
    Bullet = 0,
    Clip = 1,
    Barrel = 2,
    Mirror = 3,
};

template <>
struct EnumNames<WeaponEquipEnum>
{
    static constexpr std::pair<WeaponEquipEnum, std::string_view> members[] = {
        {WeaponEquipEnum::Bullet, "Bullet"},
        {WeaponEquipEnum::Clip, "Clip"},
        {WeaponEquipEnum::Barrel, "Barrel"},
        {WeaponEquipEnum::Mirror, "Mirror"},
    };
};

}  // namespace game
