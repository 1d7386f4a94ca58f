#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Turns its object slowly about the world's up axis.
class RotateObject final : public engine::Behaviour
{
public:
    static constexpr float DegreesPerSecond = 15.0f;

protected:
    void Update() override;
};

}  // namespace game
