#pragma once
#include "engine/core/Behaviour.h"

namespace game::devtools {

// A free-flying camera for looking around test scenes: look with the mouse axes, fly with the movement axes,
// Shift fast, Control slow, Q and E up and down.
class CameraMove : public engine::Behaviour
{
public:
    float cameraSensitivity = 90.0f;
    float climbSpeed = 4.0f;
    float normalMoveSpeed = 10.0f;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3.0f;
    float rotationX = 0.0f;  // degrees
    float rotationY = 0.0f;
    bool showCursor = true;

    // Units a second for the held modifier keys: Shift wins over Control.
    float MoveSpeed() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game::devtools
