#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

#include <vector>

namespace engine {

/// Which sides touched something during the last Move.
enum class CollisionFlags : unsigned
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(unsigned(a) | unsigned(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(unsigned(a) & unsigned(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (set & flag) == flag; }

/// An upright capsule that walks by sweeping: Move slides along what it hits, climbs steps up to stepOffset and
/// slopes up to slopeLimit. Rigid bodies do not push it; it moves only through Move, SimpleMove or its transform.
class CharacterController final : public Collider
{
public:
    Vector3 center;  // in the object's local space
    float radius = 0.5f;
    float height = 2.0f;       // including both caps
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;         // gap kept between the capsule and what it touches
    float minMoveDistance = 0.001f;  // shorter moves are ignored

    /// Moves by `motion` (world space, metres) and returns where it touched.
    CollisionFlags Move(Vector3 motion);
    /// Moves at `speed` (m/s; its y is ignored) for this frame's time, falling under gravity. Returns IsGrounded().
    bool SimpleMove(Vector3 speed);

    /// Touched something below during the last Move.
    bool IsGrounded() const { return HasFlag(collisionFlags, CollisionFlags::Below); }
    CollisionFlags GetCollisionFlags() const { return collisionFlags; }
    /// Speed of the last Move.
    Vector3 GetVelocity() const { return velocity; }

protected:
    ShapeKey GetShapeKey() const override;
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    float GetVolume(Vector3 scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    bool IsStandalone() const override { return true; }

private:
    friend class PhysicsWorld;
    void SendHits(const std::vector<ControllerColliderHit>& hits);

    CollisionFlags collisionFlags = CollisionFlags::None;
    Vector3 velocity;
    float fallSpeed = 0.0f;  // SimpleMove's gravity, m/s along the gravity
};

}  // namespace engine
