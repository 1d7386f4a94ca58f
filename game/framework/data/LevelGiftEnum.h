/*
 * Defines the gift kinds and the texts that stand for them in table cells.
 */
#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The kind of a rank-level gift.
enum class LevelGiftEnum
{
    // Also the GiftType a LevelGiftData starts with.
    WEAPON = 0,
    SKILL = 1,
    BOX = 2,
};

template <>
struct EnumNames<LevelGiftEnum>
{
    static constexpr std::pair<LevelGiftEnum, std::string_view> members[] = {
        {LevelGiftEnum::WEAPON, "WEAPON"},
        {LevelGiftEnum::SKILL, "SKILL"},
        {LevelGiftEnum::BOX, "BOX"},
    };
};

}  // namespace game
