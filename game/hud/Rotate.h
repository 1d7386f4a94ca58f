#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace game {

// Spins its object about the y axis at 100 degrees a second, keeping x and z.
class Rotate final : public engine::Behaviour
{
public:
    static constexpr float DegreesPerSecond = 100.0f;
    engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
