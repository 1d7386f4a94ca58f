/*
 * Turns a hard hit by a car into loose pieces and later takes their physics away again.
 * OnCollisionEnter filters the hits, Break sends the pieces through Loosen and starts the
 * countdown, and Release strips them when it ends. Start has to fill childs beforehand, as both
 * passes walk that list and skip the object's own transform in it.
 */
#include "game/combat/scenery/DamageItem.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

namespace {
constexpr float PieceMass = 100.0f;
}

void DamageItem::Start()
{
    childs.clear();
    for (engine::Transform* transform : GetSceneObject()->GetComponentsInChildren<engine::Transform>(true))
        childs.emplace_back(transform);
}

void DamageItem::OnCollisionEnter(const engine::Collision& collision)
{
    engine::Collider* other = collision.collider;
    if (!other || other->GetSceneObject()->GetTag() != "Car") return;
    if (collision.relativeVelocity.Magnitude() < damageVelocity) return;
    Break(*other);
}

void DamageItem::Break(engine::Collider& car)
{
    broken = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) engine::Destroy(box);
    for (const auto& child : childs)
        if (child && child.Get() != GetTransform()) Loosen(*child, car);
    // A further break restarts the countdown: with the default 10 seconds, breaks at 0 and 6
    // release the pieces at 16, not at 10.
    if (releasing) StopRoutine(release);
    release = StartRoutine(Release());
}

void DamageItem::Loosen(engine::Transform& piece, engine::Collider& car)
{
    engine::SceneObject& object = *piece.GetSceneObject();
    // A piece that already has a body, as after an earlier break, keeps it with its settings.
    if (!object.GetComponent<engine::Rigidbody>()) {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->mass = PieceMass;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    }
    if (object.GetComponent<engine::MeshCollider>()) return;
    auto* hull = object.AddComponent<engine::MeshCollider>();
    hull->convex = true;
    if (ignoreCarCollision) engine::Physics::IgnoreCollision(*hull, car);
    // Wheel contacts are ignored whatever ignoreCarCollision says; that flag covers just the
    // collider that struck.
    for (engine::WheelCollider* wheel : car.GetSceneObject()->GetComponentsInChildren<engine::WheelCollider>(true))
        engine::Physics::IgnoreCollision(*hull, *wheel);
}

engine::Routine DamageItem::Release()
{
    releasing = true;
    co_await engine::WaitForSeconds(releaseTime);
    releasing = false;
    for (const auto& child : childs) {
        // Checked again because a piece may have been destroyed during the wait.
        if (!child || child.Get() == GetTransform()) continue;
        engine::SceneObject& object = *child->GetSceneObject();
        if (auto* body = object.GetComponent<engine::Rigidbody>()) engine::Destroy(body);
        if (auto* hull = object.GetComponent<engine::MeshCollider>()) engine::Destroy(hull);
    }
}

}  // namespace game
