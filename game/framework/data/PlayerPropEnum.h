#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// A player stat shown on a stat row of the menus (defence, health, move speed, damage).
enum class PlayerPropEnum
{
    DEFENSE = 0,
    HEALTH = 1,
    AGILE = 2,
    DAMAGE = 3,
    None = 4,
};

template <>
struct EnumNames<PlayerPropEnum>
{
    static constexpr std::pair<PlayerPropEnum, std::string_view> members[] = {
        {PlayerPropEnum::DEFENSE, "DEFENSE"}, {PlayerPropEnum::HEALTH, "HEALTH"}, {PlayerPropEnum::AGILE, "AGILE"},
        {PlayerPropEnum::DAMAGE, "DAMAGE"},   {PlayerPropEnum::None, "None"},
    };
};

}  // namespace game
