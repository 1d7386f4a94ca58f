/*
 * Defines the reward card kinds and, beside them, a compile-time table pairing each value with its
 * name as text.
 */
#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The kind of a reward card; stored as a number.
enum class CardEnum
{
    TATTO = 0,
    EQUIP = 1,
    WEAPON = 2,
    SKILL = 3,
    WEAPONEQUIP = 4,
    MONEY = 5,
    BULLION = 6,
};

// A new kind needs its own row here, since nothing ties this list to the enumerators.
template <>
struct EnumNames<CardEnum>
{
    static constexpr std::pair<CardEnum, std::string_view> members[] = {
        {CardEnum::TATTO, "TATTO"},
        {CardEnum::EQUIP, "EQUIP"},
        {CardEnum::WEAPON, "WEAPON"},
        {CardEnum::SKILL, "SKILL"},
        {CardEnum::WEAPONEQUIP, "WEAPONEQUIP"},
        {CardEnum::MONEY, "MONEY"},
        {CardEnum::BULLION, "BULLION"},
    };
};

}  // namespace game
