#pragma once
#include <string>

namespace game {

// A skill's stats as the rules and the skill bar pass them around, by value. There is no addition.
struct SkillPropValue
{
    float damage = 0.0f;
    float cd = 0.0f;        // cooldown in seconds
    float duration = 0.0f;  // seconds
    float range = 0.0f;

    // For log lines.
    std::string ToString() const;

    friend bool operator==(const SkillPropValue&, const SkillPropValue&) = default;
};

}  // namespace game
