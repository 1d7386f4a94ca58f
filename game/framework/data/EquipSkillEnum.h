#pragma once
#include "game/framework/data/EnumNames.h"

#include <string_view>
#include <utility>

namespace game {

// The skill a piece of equipment carries; every item carries none.
enum class EquipSkillEnum
{
    None = 0,
};

template <>
struct EnumNames<EquipSkillEnum>
{
    static constexpr std::pair<EquipSkillEnum, std::string_view> members[] = {
        {EquipSkillEnum::None, "None"},
    };
};

}  // namespace game
