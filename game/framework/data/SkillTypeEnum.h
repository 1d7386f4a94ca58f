/*
 * Numbers the player's skills and pairs each with its name for table cells.
 */
#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// Which of the player's eight skills a skill row is.
enum class SkillTypeEnum
{
    // Not one of the eight skills; a SkillData keeps it when a list-form row ends before this
    // column.
    None = 0,
    Grenade = 1,
    Freeze = 2,
    Smoke = 3,
    FireBomb = 4,
    Platform = 5,
    Shield = 6,
    NightVision = 7,
    Needle = 8,
};

template <>
struct EnumNames<SkillTypeEnum>
{
    // A new skill needs an entry here as well, or its name has no text to match.
    static constexpr std::pair<SkillTypeEnum, std::string_view> members[] = {
        {SkillTypeEnum::None, "None"},         {SkillTypeEnum::Grenade, "Grenade"},
        {SkillTypeEnum::Freeze, "Freeze"},     {SkillTypeEnum::Smoke, "Smoke"},
        {SkillTypeEnum::FireBomb, "FireBomb"}, {SkillTypeEnum::Platform, "Platform"},
        {SkillTypeEnum::Shield, "Shield"},     {SkillTypeEnum::NightVision, "NightVision"},
        {SkillTypeEnum::Needle, "Needle"},
    };
};

}  // namespace game
