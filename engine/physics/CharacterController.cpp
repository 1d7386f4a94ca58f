#include "engine/physics/CharacterController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr int SlideIterations = 4;
constexpr int RecoverIterations = 4;

struct Dimensions
{
    float radius;
    float cylinder;
};

Dimensions Scaled(float radius, float height, Vector3 scale)
{
    const float r = std::max(std::fabs(radius) * std::max(scale.x, scale.z), 1e-3f);
    return {r, std::max(std::fabs(height) * scale.y - 2.0f * r, 0.0f)};
}

// One Move: the capsule's centre as it goes, what it touched and what it hit. The motion is taken in three passes:
// up by the rising part plus the step height (so that the pass across clears low steps), across with sliding, and
// down by the falling part plus the height climbed.
class ControllerMove
{
public:
    ControllerMove(PhysicsWorld& world, CharacterController& controller, Vector3 motion)
        : world(world), controller(controller), motion(motion), direction(motion.Normalized()),
          skin(std::max(controller.skinWidth, 0.0001f)),
          walkable(std::cos(Mathf::Deg2Rad * Mathf::Clamp(controller.slopeLimit, 0.0f, 90.0f))),
          wasGrounded(controller.IsGrounded())
    {}

    /// Runs the move from `origin`; returns where the capsule's centre ends.
    Vector3 Run(Vector3 origin, float footHeight)
    {
        const Vector3 recovered = Recover(origin);
        const float stepUp =
            wasGrounded && Horizontal().SqrMagnitude() > 0.0f ? std::max(controller.stepOffset, 0.0f) : 0.0f;
        Attempt(recovered, stepUp);
        // Standing on an edge higher than a step (the rim of a ledge the raised capsule reached): no stepping.
        if (stepUp > 0.0f && ground > footHeight + (recovered.y - origin.y) + stepUp + 0.01f) Attempt(recovered, 0.0f);
        return center;
    }

    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;

private:
    Vector3 Horizontal() const { return {motion.x, 0.0f, motion.z}; }

    // Out of anything fixed that moved into the capsule since the last Move.
    Vector3 Recover(Vector3 at) const
    {
        for (int i = 0; i < RecoverIterations; ++i) {
            const Vector3 push = world.ControllerPenetration(controller, at);
            if (push.SqrMagnitude() < 1e-10f) break;
            at += push;
        }
        return at;
    }

    void Attempt(Vector3 origin, float stepUp)
    {
        center = origin;
        flags = CollisionFlags::None;
        hits.clear();
        travelled = 0.0f;
        ground = -Mathf::Infinity;
        const float rise = std::max(motion.y, 0.0f);
        const float climbed = rise + stepUp > 0.0f ? Sweep(Vector3::Up() * (rise + stepUp), false, false) : 0.0f;
        if (Horizontal().SqrMagnitude() > 0.0f) Sweep(Horizontal(), false, true);
        const float fall = std::max(-motion.y, 0.0f) + std::max(climbed - rise, 0.0f);
        // Walking down a slope or a step it keeps to the ground within the step height.
        const float snap = wasGrounded && motion.y <= 0.0f ? std::max(controller.stepOffset, 0.0f) : 0.0f;
        if (fall + snap <= 0.0f) return;
        const Vector3 before = center;
        Sweep(Vector3::Down() * (fall + snap), true, true);
        if (snap > 0.0f && !HasFlag(flags, CollisionFlags::Below)) center = before + Vector3::Down() * fall;
    }

    // Moves along `delta`, stopping `skin` short of what it hits; with `slide` the rest follows the surface.
    // Returns how far it went.
    float Sweep(Vector3 delta, bool downward, bool slide)
    {
        float moved = 0.0f;
        for (int i = 0; i < SlideIterations && delta.SqrMagnitude() > 1e-12f; ++i) {
            const float length = delta.Magnitude();
            const Vector3 dir = delta / length;
            const auto hit = world.SweepController(controller, center, dir * (length + skin));
            const float step = hit ? Mathf::Clamp(hit->distance - skin, 0.0f, length) : length;
            center += dir * step;
            moved += step;
            travelled += step;
            if (!hit) break;
            Record(*hit);
            const Vector3 rest = dir * (length - step);
            const std::optional<Vector3> next = downward ? Land(*hit, rest, slide) : Bump(*hit, dir, rest, slide);
            if (!next) break;
            delta = *next;
        }
        return moved;
    }

    // Down: it stands on what it can walk on and slides down what is too steep. The rounded normal of an edge it
    // lands on says nothing; the face beyond the edge decides.
    std::optional<Vector3> Land(const PhysicsWorld::SweepHit& hit, Vector3 rest, bool slide)
    {
        Vector3 n = hit.normal;
        if (n.y > 0.0f && n.y < walkable) {
            const Vector3 inward = Vector3(-n.x, 0.0f, -n.z).Normalized();
            if (const auto surface = world.ControllerSurfaceNormal(controller, hit.point, inward))
                if (surface->y >= walkable) n = *surface;
        }
        if (n.y > 0.0f) {
            flags = flags | CollisionFlags::Below;
            ground = std::max(ground, hit.point.y);
        }
        if (n.y >= walkable || !slide) return std::nullopt;
        return Vector3::ProjectOnPlane(rest, n);
    }

    // Up or across: walkable slopes are climbed; steeper faces and ceilings act as upright walls.
    std::optional<Vector3> Bump(const PhysicsWorld::SweepHit& hit, Vector3 dir, Vector3 rest, bool slide)
    {
        const Vector3 n = hit.normal;
        flags = flags | (n.y < -0.1f && dir.y > 0.0f ? CollisionFlags::Above : CollisionFlags::Sides);
        if (!slide) return std::nullopt;
        const Vector3 plane = n.y < walkable ? Vector3(n.x, 0.0f, n.z).Normalized() : n;
        if (plane.SqrMagnitude() < 0.5f) return std::nullopt;
        return Vector3::ProjectOnPlane(rest, plane);
    }

    void Record(const PhysicsWorld::SweepHit& hit)
    {
        ControllerColliderHit record;
        record.controller = &controller;
        record.collider = hit.collider;
        record.point = hit.point;
        record.normal = hit.normal;
        record.moveDirection = direction;
        record.moveLength = travelled;
        hits.push_back(record);
    }

    PhysicsWorld& world;
    CharacterController& controller;
    Vector3 motion;
    Vector3 direction;
    float skin;
    float walkable;  // the lowest normal.y it can stand on
    bool wasGrounded;
    Vector3 center;
    float travelled = 0.0f;
    float ground = -Mathf::Infinity;  // the highest point it came to stand on
};

}  // namespace

Collider::ShapeKey CharacterController::GetShapeKey() const { return {center.x, center.y, center.z, radius, height}; }

detail::BuiltShape CharacterController::MakeShape(Vector3 scale) const
{
    const Dimensions d = Scaled(radius, height, scale);
    return {std::make_unique<btCapsuleShape>(d.radius, d.cylinder), nullptr};
}

float CharacterController::GetVolume(Vector3 scale) const
{
    const Dimensions d = Scaled(radius, height, scale);
    return Mathf::PI * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    if (!physics->world || !IsActiveAndEnabled()) {
        Log::Error("CharacterController.Move on '" + GetSceneObject()->GetPath() +
                   "', which is disabled or inactive; it does not move.");
        return CollisionFlags::None;
    }
    PhysicsWorld& world = *physics->world;
    world.Flush();
    Transform& transform = *GetTransform();
    if (!physics->object || motion.SqrMagnitude() < minMoveDistance * minMoveDistance) {
        velocity = Vector3::Zero();
        return collisionFlags;
    }

    const Vector3 start = transform.GetPosition();
    const Vector3 centerOffset = transform.GetRotation() * Vector3::Scale(transform.GetLossyScale(), center);
    const auto& capsule = static_cast<const btCapsuleShape&>(*physics->shape);
    const Vector3 origin = start + centerOffset;
    ControllerMove move(world, *this, motion);
    const Vector3 end = move.Run(origin, origin.y - capsule.getHalfHeight() - capsule.getRadius());

    transform.SetPosition(end - centerOffset);
    world.PlaceController(*this);
    const float dt = Time::DeltaTime();
    velocity = dt > 0.0f ? (transform.GetPosition() - start) / dt : Vector3::Zero();
    collisionFlags = move.flags;
    SendHits(move.hits);
    return collisionFlags;
}

void CharacterController::SendHits(const std::vector<ControllerColliderHit>& hits)
{
    Engine& engine = Engine::Current();
    SceneObject& object = *GetSceneObject();
    for (const ControllerColliderHit& hit : hits) {
        const auto& components = object.GetAllComponents();
        for (std::size_t c = 0; c < components.size(); ++c) {
            auto* behaviour = components[c]->AsBehaviour();
            if (!behaviour || behaviour->IsDestroyPending()) continue;
            engine.SafeCall(*behaviour, "OnControllerColliderHit", [&] { behaviour->OnControllerColliderHit(hit); });
            // A callback that deactivated the object ends the notifications.
            if (!object.IsActiveInHierarchy()) return;
        }
    }
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    const float dt = Time::DeltaTime();
    if (IsGrounded()) fallSpeed = 0.0f;
    const float gravity = physics->world ? physics->world->GetGravity().y : -9.81f;
    fallSpeed += gravity * dt;
    Move(Vector3(speed.x, fallSpeed, speed.z) * dt);
    return IsGrounded();
}

}  // namespace engine
