#pragma once

namespace game {

// The bounds of the player's stats; the maxima fill the stat bars. The lower bounds are kept and not read.
class PlayerPropRange
{
public:
    float LowDefense = 20.0f;
    float MaxDefense = 90.0f;
    float LowHp = 100.0f;
    float MaxHp = 2500.0f;
    float LowMoveSpeed = 100.0f;
    float MaxMoveSpeed = 200.0f;
    float LowDamage = 100.0f;
    float MaxDamage = 2000.0f;
};

}  // namespace game
