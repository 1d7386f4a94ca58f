/*
 * Ties each grenade type to its name, to the skill that holds its numbers and to its template
 * path. The path is built from the name, so renaming a type in GrenadeTypeName also changes which
 * template is loaded.
 */
#pragma once
#include "game/framework/data/SkillTypeEnum.h"

#include <string>
#include <string_view>

namespace game {

enum class GrenadeType
{
    Frag = 0,
    Fire = 1,
    Freeze = 2,
    Smoke = 3
};

constexpr std::string_view GrenadeTypeName(GrenadeType type)
{
    switch (type) {
    case GrenadeType::Frag:
        return "Frag";
    case GrenadeType::Fire:
        return "Fire";
    case GrenadeType::Freeze:
        return "Freeze";
    case GrenadeType::Smoke:
        return "Smoke";
    }
    // Reached only by a value outside the enum, for example a cast integer; GrenadePath then
    // yields just the folder.
    return "";
}

// The skill whose table row gives a grenade its numbers.
constexpr SkillTypeEnum GrenadeSkill(GrenadeType type)
{
    switch (type) {
    case GrenadeType::Frag:
        return SkillTypeEnum::Grenade;
    case GrenadeType::Fire:
        return SkillTypeEnum::FireBomb;
    case GrenadeType::Freeze:
        return SkillTypeEnum::Freeze;
    case GrenadeType::Smoke:
        return SkillTypeEnum::Smoke;
    }
    return SkillTypeEnum::None;
}

// The grenade's template, "Prefabs/Missile/" and the type's name.
inline std::string GrenadePath(GrenadeType type) { return "Prefabs/Missile/" + std::string(GrenadeTypeName(type)); }

}  // namespace game
