/*
 * Ties a collider to the physics world: enabling adds it, and disabling or destruction removes it.
 * A null physics->world means it is outside, and the getters then return empty results. Inside,
 * they flush a pending collider before reading its body or shape.
 */
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : physics(std::make_unique<detail::ColliderState>()) {}

Collider::Collider(const Collider& other)
    : Behaviour(other), material(other.material), physics(std::make_unique<detail::ColliderState>()),
      isTrigger(other.isTrigger)
{}

Collider::~Collider()
{
    if (physics->world) physics->world->RemoveCollider(*this);
    // Runs even when the collider had already left its world, and is skipped when Find returns
    // none.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetCollider(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (!physics->world) return nullptr;
    if (physics->pending) physics->world->Flush();
    return physics->body;
}

Bounds Collider::GetBounds() const
{
    if (!physics->world) return Bounds();
    if (physics->pending) physics->world->Flush();
    btVector3 min(0, 0, 0), max(0, 0, 0);
    if (physics->object) {
        physics->shape->getAabb(physics->object->getWorldTransform(), min, max);
    } else if (physics->role == detail::ColliderRole::Child && physics->body && physics->childIndex >= 0) {
        // A child has no object of its own, so its frame is the body's transform times its slot in
        // the compound: unrotated, a body at x = 10 and a child at x = 2 give 12.
        const detail::BodyState& body = *physics->body->physics;
        if (!body.body) return Bounds();
        const btTransform frame =
            body.body->getWorldTransform() * body.compound->getChildTransform(physics->childIndex);
        physics->shape->getAabb(frame, min, max);
    } else {
        return Bounds();
    }
    Bounds bounds;
    bounds.SetMinMax(detail::FromBullet(min), detail::FromBullet(max));
    return bounds;
}

bool Collider::IsInWorld() const { return physics->world != nullptr; }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable()
{
    if (physics->world) physics->world->RemoveCollider(*this);
}

}  // namespace engine
