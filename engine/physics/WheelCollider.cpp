/*
 * Answers questions about a wheel from its telemetry, which PhysicsWorld can reach as a friend.
 * Outside a world the wheel is not grounded and does not turn, and its pose comes from its
 * settings.
 */
#include "engine/physics/WheelCollider.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"

#include <algorithm>

namespace engine {

bool WheelCollider::IsGrounded() const { return IsInWorld() && telemetry.grounded; }

float WheelCollider::GetRpm() const { return IsInWorld() ? telemetry.rpm : 0.0f; }

std::pair<Vector3, Quaternion> WheelCollider::GetWorldPose() const
{
    if (IsInWorld() && telemetry.valid) return {telemetry.position, telemetry.rotation};
    // Before the first step: hanging at its rest length.
    const Transform& transform = *GetTransform();
    // A distance of 0.3 and a target of 0.5 hang the wheel 0.15 below its centre point; the clamp
    // keeps it within the travel.
    const float rest = suspensionDistance * (1.0f - std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f));
    return {transform.TransformPoint(center) - transform.GetUp() * rest,
            transform.GetRotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up())};
}

std::optional<WheelHit> WheelCollider::GetGroundHit() const
{
    // Also covers a wheel outside any world, whose last hit may be stale.
    if (!IsGrounded()) return std::nullopt;
    return telemetry.hit;
}

Collider::ShapeKey WheelCollider::GetShapeKey() const
{
    return {center.x, center.y, center.z, radius, suspensionDistance, suspensionSpring.targetPosition};
}

detail::BuiltShape WheelCollider::MakeShape(Vector3 /*scale*/) const { return {}; }

}  // namespace engine
