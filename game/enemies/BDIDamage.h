#pragma once
#include "engine/core/Behaviour.h"
#include "game/enemies/IDamageable.h"

namespace game {

// Lets an object with a HealthManager serve as the trees' damageable target; its hits come from traps (UID 1).
class BDIDamage final : public engine::Behaviour, public IDamageable
{
public:
    float startHealth = 100.0f;

    void Damage(float amount, engine::SceneObject* origin) override;
    // Only ResetHealth changes the health it answers from, so a body it serves counts as alive.
    bool IsAlive() override { return currentHealth > 0.0f; }
    void ResetHealth();

protected:
    void Awake() override { currentHealth = startHealth; }

private:
    float currentHealth = 0.0f;
};

}  // namespace game
