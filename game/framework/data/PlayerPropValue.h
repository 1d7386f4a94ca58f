#pragma once
#include <string>

namespace game {

// The player's stats as the rules and battles pass them around, by value.
struct PlayerPropValue
{
    float health = 0.0f;
    float defence = 0.0f;  // damage taken is reduced by this many percent
    float moveSpeed = 0.0f;
    float damage = 0.0f;

    // For log lines.
    std::string ToString() const;

    friend PlayerPropValue operator+(const PlayerPropValue& a, const PlayerPropValue& b);
    friend bool operator==(const PlayerPropValue&, const PlayerPropValue&) = default;
};

}  // namespace game
