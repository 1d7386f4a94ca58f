#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// A skill stat shown on a stat row of the menus (damage, cooldown, duration, range).
enum class SkillPropEnum
{
    DPS = 0,
    CD = 1,
    Duration = 2,
    Range = 3,
    None = 4,
};

template <>
struct EnumNames<SkillPropEnum>
{
    static constexpr std::pair<SkillPropEnum, std::string_view> members[] = {
        {SkillPropEnum::DPS, "DPS"},     {SkillPropEnum::CD, "CD"},     {SkillPropEnum::Duration, "Duration"},
        {SkillPropEnum::Range, "Range"}, {SkillPropEnum::None, "None"},
    };
};

}  // namespace game
