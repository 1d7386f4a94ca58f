#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Gives a pooled particle effect back to the object pool as soon as its particle system has stopped; the
// template's particle system reports its stop by callback.
class ParticleRecyle final : public engine::Behaviour
{
protected:
    void Awake() override;
};

}  // namespace game
