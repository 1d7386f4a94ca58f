#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The body slot a piece of equipment fits; None marks an empty bag cell.
enum class EquipEnum
{
    Helmet = 0,
    Shoe = 1,
    BodyArmor = 2,
    Glass = 3,
    Medicine = 4,
    Glove = 5,
    None = 6,
};

template <>
struct EnumNames<EquipEnum>
{
    static constexpr std::pair<EquipEnum, std::string_view> members[] = {
        {EquipEnum::Helmet, "Helmet"}, {EquipEnum::Shoe, "Shoe"},         {EquipEnum::BodyArmor, "BodyArmor"},
        {EquipEnum::Glass, "Glass"},   {EquipEnum::Medicine, "Medicine"}, {EquipEnum::Glove, "Glove"},
        {EquipEnum::None, "None"},
    };
};

}  // namespace game
