#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The blast of a self-destructing zombie: once, when it starts, hurts everything on the "Player" layer within 5 m
// by three times the zombie's damage. Its object's removal is the template's business.
class ZombieExploseDamage final : public engine::Behaviour
{
public:
    static constexpr float Radius = 5.0f;

    float damage = 0.0f;  // the exploding zombie's attack damage, set right after the blast is made

protected:
    void Start() override;
};

}  // namespace game
