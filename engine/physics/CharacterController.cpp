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

// One Move: where the capsule's centre is, what it touched and what it hit.
struct MoveState
{
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;
    Vector3 direction;
    float travelled = 0.0f;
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
    const float skin = std::max(skinWidth, 0.0001f);
    const float walkable = std::cos(Mathf::Deg2Rad * Mathf::Clamp(slopeLimit, 0.0f, 90.0f));
    MoveState move;
    move.direction = motion.Normalized();
    Vector3 origin = start + centerOffset;

    // Out of anything fixed that moved into the capsule since the last Move.
    for (int i = 0; i < RecoverIterations; ++i) {
        const Vector3 push = world.ControllerPenetration(*this, origin);
        if (push.SqrMagnitude() < 1e-10f) break;
        origin += push;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(*physics->shape);
    const float footHeight = origin.y - capsule.getHalfHeight() - capsule.getRadius();

    // Sweeps along `delta`, stopping `skin` short of what it hits; with `slide` the rest follows the surface.
    // Returns how far it went; `ground` is the highest point it came to stand on.
    float ground = -Mathf::Infinity;
    const auto sweep = [&](Vector3 delta, bool downward, bool slide) {
        float moved = 0.0f;
        for (int i = 0; i < SlideIterations && delta.SqrMagnitude() > 1e-12f; ++i) {
            const float length = delta.Magnitude();
            const Vector3 dir = delta / length;
            const auto hit = world.SweepController(*this, move.center, dir * (length + skin));
            if (!hit) {
                move.center += delta;
                moved += length;
                move.travelled += length;
                break;
            }
            const float step = Mathf::Clamp(hit->distance - skin, 0.0f, length);
            move.center += dir * step;
            moved += step;
            move.travelled += step;
            ControllerColliderHit record;
            record.controller = this;
            record.collider = hit->collider;
            record.point = hit->point;
            record.normal = hit->normal;
            record.moveDirection = move.direction;
            record.moveLength = move.travelled;
            move.hits.push_back(record);

            Vector3 n = hit->normal;
            const Vector3 rest = dir * (length - step);
            if (downward) {
                // The rounded normal of an edge it lands on says nothing: the face beyond the edge decides.
                if (n.y > 0.0f && n.y < walkable) {
                    const Vector3 inward = Vector3(-n.x, 0.0f, -n.z).Normalized();
                    if (const auto surface = world.ControllerSurfaceNormal(*this, hit->point, inward))
                        if (surface->y >= walkable) n = *surface;
                }
                if (n.y > 0.0f) {
                    move.flags = move.flags | CollisionFlags::Below;
                    ground = std::max(ground, hit->point.y);
                }
                // It stands on what it can walk on, and slides down what is too steep.
                if (n.y >= walkable || !slide) break;
                delta = Vector3::ProjectOnPlane(rest, n);
                continue;
            }
            if (n.y < -0.1f && dir.y > 0.0f)
                move.flags = move.flags | CollisionFlags::Above;
            else
                move.flags = move.flags | CollisionFlags::Sides;
            if (!slide) break;
            // Walkable slopes are climbed; steeper faces and ceilings act as upright walls.
            Vector3 plane = n;
            if (n.y < walkable) plane = Vector3(n.x, 0.0f, n.z).Normalized();
            if (plane.SqrMagnitude() < 0.5f) break;
            delta = Vector3::ProjectOnPlane(rest, plane);
        }
        return moved;
    };

    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    const bool wasGrounded = IsGrounded();
    // Up by the rising part of the motion plus the step height, so that the side pass clears low steps; across;
    // then down by the falling part plus the step height climbed.
    const auto attempt = [&](float stepUp) {
        move.center = origin;
        move.flags = CollisionFlags::None;
        move.hits.clear();
        move.travelled = 0.0f;
        ground = -Mathf::Infinity;
        float climbed = 0.0f;
        if (rise + stepUp > 0.0f) climbed = sweep(Vector3::Up() * (rise + stepUp), false, false);
        const float stepUsed = std::max(climbed - rise, 0.0f);
        if (horizontal.SqrMagnitude() > 0.0f) sweep(horizontal, false, true);
        const float fall = std::max(-motion.y, 0.0f) + stepUsed;
        // Walking down a slope or a step it keeps to the ground within the step height.
        const float snap = wasGrounded && motion.y <= 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;
        if (fall + snap <= 0.0f) return;
        const Vector3 before = move.center;
        sweep(Vector3::Down() * (fall + snap), true, true);
        if (snap > 0.0f && !HasFlag(move.flags, CollisionFlags::Below)) move.center = before + Vector3::Down() * fall;
    };
    const float stepUp = wasGrounded && horizontal.SqrMagnitude() > 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;
    attempt(stepUp);
    // Standing on an edge higher than a step (the rim of a ledge the raised capsule reached): walk without stepping.
    if (stepUp > 0.0f && ground > footHeight + stepUp + 0.01f) attempt(0.0f);

    transform.SetPosition(move.center - centerOffset);
    world.PlaceController(*this);
    const float dt = Time::DeltaTime();
    velocity = dt > 0.0f ? (transform.GetPosition() - start) / dt : Vector3::Zero();
    collisionFlags = move.flags;

    Engine& engine = Engine::Current();
    SceneObject& object = *GetSceneObject();
    for (const ControllerColliderHit& hit : move.hits) {
        const auto& components = object.GetAllComponents();
        for (std::size_t c = 0; c < components.size(); ++c) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[c].get());
            if (!behaviour || behaviour->IsDestroyPending()) continue;
            engine.SafeCall(*behaviour, "OnControllerColliderHit", [&] { behaviour->OnControllerColliderHit(hit); });
            if (!object.IsActiveInHierarchy()) return collisionFlags;
        }
    }
    return collisionFlags;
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
