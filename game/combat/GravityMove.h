#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace game {

// Flies the tracer of a shot that hit nothing: 300 units a second along the ray while it sinks under gravity. The
// shooter sets targetPos, calls UpdateDirection and enables it; disabling (also by the pool) resets it.
class GravityMove : public engine::Behaviour
{
public:
    static constexpr float FlightSpeed = 300.0f;

    float gravity = 9.8f;
    float velocity = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 targetPos;

    void UpdateDirection();

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
