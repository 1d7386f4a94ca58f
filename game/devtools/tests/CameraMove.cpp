/*
 * Flies a camera by accumulating mouse angles and moving along its own axes. Start sets the
 * cursor's lock and visibility; Update turns first, then moves at the speed MoveSpeed picks from
 * the held keys.
 */
#include "game/devtools/tests/CameraMove.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace game::devtools {

using engine::Input;
using engine::KeyCode;

void CameraMove::Start()
{
    auto& input = engine::InputSystem::Get();
    input.SetCursorLockState(showCursor ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
    input.SetCursorVisible(showCursor);
}

// With the default values this gives 30 with Shift, 2.5 with Control and 10 with neither.
float CameraMove::MoveSpeed() const
{
    if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))
        return normalMoveSpeed * fastMoveFactor;
    if (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl))
        return normalMoveSpeed * slowMoveFactor;
    return normalMoveSpeed;
}

void CameraMove::Update()
{
    const float dt = engine::Time::DeltaTime();
    rotationX += Input::GetAxis("Mouse X") * cameraSensitivity * dt;
    // The clamp stops the pitch at straight up and straight down, so the view cannot tip over
    // backwards.
    rotationY = engine::Mathf::Clamp(rotationY + Input::GetAxis("Mouse Y") * cameraSensitivity * dt, -90.0f, 90.0f);
    engine::Transform* self = GetTransform();
    // The angles are kept in fields and the rotation is rebuilt from them, so no roll builds up.
    // Pitch is applied first and yaw turns the result about the parent's up axis; swapping the
    // factors would tilt the horizon.
    self->SetLocalRotation(engine::Quaternion::AngleAxis(rotationX, engine::Vector3::Up()) *
                           engine::Quaternion::AngleAxis(rotationY, engine::Vector3::Left()));

    const float speed = MoveSpeed();
    engine::Vector3 position = self->GetPosition();
    position += self->GetForward() * speed * Input::GetAxis("Vertical") * dt;
    position += self->GetRight() * speed * Input::GetAxis("Horizontal") * dt;
    // Climbing follows the camera's own up axis, so it drifts sideways when the view is pitched,
    // and the Shift and Control factors do not affect it.
    if (Input::GetKey(KeyCode::Q)) position += self->GetUp() * climbSpeed * dt;
    if (Input::GetKey(KeyCode::E)) position -= self->GetUp() * climbSpeed * dt;
    self->SetPosition(position);
}

}  // namespace game::devtools
