#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The class of a gun; it picks the bot template that carries the gun. Values are stored in the save.
enum class WeaponTypeEnum
{
    Psitol = 0,
    Submachine = 1,
    Rifle = 2,
    Sniper = 3,
    ShotGun = 4,
};

template <>
struct EnumNames<WeaponTypeEnum>
{
    static constexpr std::pair<WeaponTypeEnum, std::string_view> members[] = {
        {WeaponTypeEnum::Psitol, "Psitol"},   {WeaponTypeEnum::Submachine, "Submachine"},
        {WeaponTypeEnum::Rifle, "Rifle"},     {WeaponTypeEnum::Sniper, "Sniper"},
        {WeaponTypeEnum::ShotGun, "ShotGun"},
    };
};

}  // namespace game
