#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CountedField.h"

#include <memory>

namespace engine {

namespace detail {
struct BodyState;
inline std::atomic<std::uint64_t> bodyFieldWrites{0};
}  // namespace detail

/// How many of the bodies' kind fields (mass, gravity, kinematic flag, constraints, detection) were assigned so far,
/// of every body in every world.
inline std::uint64_t BodyFieldWrites() { return detail::bodyFieldWrites.load(std::memory_order_relaxed); }

/// A field that decides how the body is simulated: while BodyFieldWrites() stands still no body's kind can have
/// changed, so a step need not read them.
template <class T>
using BodyField = CountedField<T, &detail::bodyFieldWrites>;

/// How AddForce and AddTorque read their amount.
enum class ForceMode
{
    Force,           // newtons, over the next step: mass and step length apply
    Acceleration,    // m/s², over the next step: mass does not apply
    Impulse,         // N·s, at once: mass applies
    VelocityChange,  // m/s, at once: mass does not apply
};

/// Axes along and about which the body may not move (world axes).
enum class RigidbodyConstraints : unsigned
{
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(unsigned(a) | unsigned(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(unsigned(a) & unsigned(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

/// Smoothing of the transform between fixed steps; the body itself moves only at the steps.
enum class RigidbodyInterpolation
{
    None,
    Interpolate,  // shows the pose between the last two steps
    Extrapolate,  // predicts the pose from the velocity
};

enum class CollisionDetectionMode
{
    Discrete,
    Continuous,  // swept against the world so that fast bodies do not pass through thin walls
    ContinuousDynamic,
    ContinuousSpeculative,
};

/// Puts its object under the physics simulation. Colliders on the object and its children (down to the next rigid
/// body) form its shape. A kinematic body follows its transform and pushes others; a dynamic one writes its pose
/// back to the transform after every fixed step.
class Rigidbody final : public Behaviour
{
public:
    Rigidbody();
    /// The settings and a centre of mass set by code; the copy starts at rest with its own Bullet body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    BodyField<float> mass = 1.0f;  // kg
    float drag = 0.0f;             // per second: the velocity shrinks by drag × step each step
    float angularDrag = 0.05f;
    BodyField<bool> useGravity = true;
    BodyField<bool> isKinematic = false;
    BodyField<RigidbodyConstraints> constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    BodyField<CollisionDetectionMode> collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;  // rad/s
    float sleepThreshold = 0.005f;    // kinetic energy per kg below which the body may sleep

    // State.
    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 value);
    Vector3 GetAngularVelocity() const;  // rad/s
    void SetAngularVelocity(Vector3 value);
    /// The body's pose at the last step (the transform may show an interpolated pose).
    Vector3 GetPosition() const;
    /// Teleports the body and its transform.
    void SetPosition(Vector3 value);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion value);
    /// In the object's local space; automatic (from the colliders) until set.
    Vector3 GetCenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 GetWorldCenterOfMass() const;
    /// Velocity of a point fixed to the body, in world space.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // Forces, applied at the next fixed step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to the pose during the next step (a kinematic body pushes what lies in its way).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    std::unique_ptr<detail::BodyState> physics;
};

}  // namespace engine
