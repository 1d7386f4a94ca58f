#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Turns its object about its own axes, weighted by x, y and z, at 90 degrees a second per unit of weight.
class Rote final : public engine::Behaviour
{
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float speed = 90.0f;  // reset to 90 every frame

protected:
    void Update() override;
};

}  // namespace game
