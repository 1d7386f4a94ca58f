#pragma once
#include "engine/core/Behaviour.h"

namespace game::samples {

// The sample levels' player behaviours switch on and off as one group; the countdown holds them until the start.
class GenericBehaviour : public engine::Behaviour
{};

// The sample player's walking: the named movement axes, relative to the main camera's heading.
class BasicBehaviour : public engine::Behaviour
{
public:
    float walkSpeed = 4.0f;  // metres a second

protected:
    void Update() override;
};

// The sample levels' camera: it orbits its target with the look axes at the aiming speeds, from behind and above.
class ThirdPersonOrbitCam : public engine::Behaviour
{
public:
    engine::Transform* player = nullptr;
    float horizontalAimingSpeed = 6.0f;  // degrees per unit of axis
    float verticalAimingSpeed = 6.0f;
    float distance = 4.0f;
    float height = 1.6f;

protected:
    void LateUpdate() override;

private:
    float angleH = 0.0f;
    float angleV = 10.0f;
};

}  // namespace game::samples
