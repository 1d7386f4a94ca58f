/*
 * Walks the sample player from the movement axes and orbits a camera around its target from the
 * mouse axes. The camera works in LateUpdate, after Update's movement, so it follows the position
 * reached in the same frame.
 */
#include "game/devtools/samples/SampleTemplate.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace game::samples {

void BasicBehaviour::Update()
{
    engine::Vector3 forward = engine::Vector3::Forward();
    if (engine::Camera* camera = engine::Camera::GetMain()) forward = camera->GetTransform()->GetForward();
    // Flattened and normalized again, so a camera that looks down neither sinks nor slows the
    // walk.
    forward.y = 0.0f;
    forward = forward.Normalized();
    // This is forward turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
    const engine::Vector3 right{forward.z, 0.0f, -forward.x};
    const engine::Vector3 move =
        (forward * engine::Input::GetAxis("Vertical") + right * engine::Input::GetAxis("Horizontal")) * walkSpeed;
    // SimpleMove takes a speed per second, so only the fallback multiplies by the frame time.
    if (auto* controller = GetComponent<engine::CharacterController>())
        controller->SimpleMove(move);
    else
        GetTransform()->SetPosition(GetTransform()->GetPosition() + move * engine::Time::DeltaTime());
}

void ThirdPersonOrbitCam::LateUpdate()
{
    if (!player) return;
    angleH += engine::Input::GetAxis("Mouse X") * horizontalAimingSpeed;
    angleV = engine::Mathf::Clamp(angleV - engine::Input::GetAxis("Mouse Y") * verticalAimingSpeed, -30.0f, 60.0f);
    const engine::Quaternion aim = engine::Quaternion::Euler(angleV, angleH, 0.0f);
    const engine::Vector3 pivot = player->GetPosition() + engine::Vector3{0.0f, height, 0.0f};
    GetTransform()->SetPosition(pivot - aim * engine::Vector3::Forward() * distance);
    GetTransform()->SetRotation(aim);
}

}  // namespace game::samples
