#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// A gun stat shown on a stat row of the menus.
enum class PropEnum
{
    Firepower = 0,
    Ammunition = 1,
    CriticalStrike = 2,
    Accuracy = 3,
    None = 4,
};

template <>
struct EnumNames<PropEnum>
{
    static constexpr std::pair<PropEnum, std::string_view> members[] = {
        {PropEnum::Firepower, "Firepower"},
        {PropEnum::Ammunition, "Ammunition"},
        {PropEnum::CriticalStrike, "CriticalStrike"},
        {PropEnum::Accuracy, "Accuracy"},
        {PropEnum::None, "None"},
    };
};

}  // namespace game
