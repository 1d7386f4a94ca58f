/*
 * Numbers the battle modes and pairs each with its text, so that a mode can be written as a number
 * or a name.
 */
#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The battle mode; SaveData::GameEnum holds it as a number.
enum class GameEnum
{
    // Saves hold these numbers, so renumbering a member would change the mode an existing save
    // means.
    SINGLE_MODE = 0,
    ZOMBIE_MODE = 1,
    MULTIPLAY_MODE = 2,
    SURVIVAL_MODE = 3,
    DEATH_MODE = 4,
    SPDEFENCE_MODE = 5,
    MATCH_MODE = 6,
    CHICKEN_MODE = 7,
};

template <>
struct EnumNames<GameEnum>
{
    // Texts must match the table cells in exact case.
    static constexpr std::pair<GameEnum, std::string_view> members[] = {
        {GameEnum::SINGLE_MODE, "SINGLE_MODE"},       {GameEnum::ZOMBIE_MODE, "ZOMBIE_MODE"},
        {GameEnum::MULTIPLAY_MODE, "MULTIPLAY_MODE"}, {GameEnum::SURVIVAL_MODE, "SURVIVAL_MODE"},
        {GameEnum::DEATH_MODE, "DEATH_MODE"},         {GameEnum::SPDEFENCE_MODE, "SPDEFENCE_MODE"},
        {GameEnum::MATCH_MODE, "MATCH_MODE"},         {GameEnum::CHICKEN_MODE, "CHICKEN_MODE"},
    };
};

}  // namespace game
