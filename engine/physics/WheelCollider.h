#pragma once
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"

#include <optional>
#include <utility>

namespace engine {

/// Tyre grip against slip: the force rises to the extremum and falls to the asymptote. Stiffness scales the values.
struct WheelFrictionCurve
{
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

/// The suspension spring: force per metre, damping per m/s, and the rest point (0 fully extended, 1 compressed).
struct JointSpring
{
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

/// Where a wheel touches the ground.
struct WheelHit
{
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float force = 0.0f;  // suspension force, newtons
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

/// A wheel of the rigid body above it: a ray down along the body's up axis with a spring, tyre friction, drive,
/// brakes and steering. The wheel's rest of suspension starts at the object's position (plus `center`).
class WheelCollider final : public Collider
{
public:
    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m, never negative
    float steerAngle = 0.0f;   // degrees about the body's up axis, positive to the right

    bool IsGrounded() const;
    /// Revolutions per minute, positive rolling forward.
    float GetRpm() const;
    /// The wheel's centre and rotation (steering and spin) in world space.
    std::pair<Vector3, Quaternion> GetWorldPose() const;
    std::optional<WheelHit> GetGroundHit() const;

protected:
    ShapeKey GetShapeKey() const override;
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    float GetVolume(Vector3 /*scale*/) const override { return 0.0f; }

private:
    friend class PhysicsWorld;
    struct Telemetry
    {
        bool valid = false;  // the vehicle has stepped with this wheel
        bool grounded = false;
        float rpm = 0.0f;
        float spinDegrees = 0.0f;
        Vector3 position;
        Quaternion rotation;
        WheelHit hit;
    };
    Telemetry telemetry;
};

}  // namespace engine
