/*
 * Trails a target at a set distance and height, easing toward that spot in the late update and
 * then turning to look just above the target.
 */
#include "content/vehicles/ChaseCamera.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

void ChaseCamera::LateUpdate()
{
    if (!target) return;
    engine::Vector3 back = target->GetForward();
    back.y = 0.0f;
    // A target pointing straight up or down has no level heading, so world forward stands in.
    back = back.SqrMagnitude() > 1e-4f ? back.Normalized() : engine::Vector3::Forward();
    const engine::Vector3 wanted = target->GetPosition() - back * distance + engine::Vector3::Up() * height;
    engine::Transform& self = *GetTransform();
    // Clamped so that a long frame lands on the spot and doesn't overshoot it.
    const float blend = engine::Mathf::Clamp01(smoothing * engine::Time::DeltaTime());
    self.SetPosition(engine::Vector3::Lerp(self.GetPosition(), wanted, blend));
    self.LookAt(target->GetPosition() + engine::Vector3::Up() * lookAbove);
}

}  // namespace content
