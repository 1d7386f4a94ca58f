#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// Where an equipment card sits: in a bag cell or on a body slot.
enum class GridEnum
{
    Grid = 0,
    Equip = 1,
};

template <>
struct EnumNames<GridEnum>
{
    static constexpr std::pair<GridEnum, std::string_view> members[] = {
        {GridEnum::Grid, "Grid"},
        {GridEnum::Equip, "Equip"},
    };
};

}  // namespace game
