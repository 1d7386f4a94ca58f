#pragma once
#include "game/combat/HealthManager.h"

namespace game::samples {

// The sample player's health: full hits wear it down; at zero the player and everything it holds hear
// "PlayerDead". Short hits are ignored.
class PlayerHealth : public HealthManager
{
public:
    float health = 100.0f;
    float totalHealth = 100.0f;

    bool IsFullLife() const { return health == totalHealth; }

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 direction, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override;
};

}  // namespace game::samples
