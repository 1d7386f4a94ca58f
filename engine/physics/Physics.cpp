/*
 * A stateless front for the physics world of the current engine: the calls look the world up anew
 * and pass their arguments on, so they need an engine that is running. The ray overloads unpack
 * origin and direction into the same world calls as the vector overloads, and a line cast becomes
 * a ray with a limited reach. A hit finds its transform and body through the collider handle and
 * gives null once the collider is gone.
 */
#include "engine/physics/Physics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::GetTransform() const
{
    const Collider* target = collider.Get();
    return target ? target->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const
{
    // Null stands both for a collider that is gone and for one without a body; a caller that must
    // tell them apart tests the handle.
    const Collider* target = collider.Get();
    return target ? target->GetAttachedRigidbody() : nullptr;
}

Vector3 Physics::GetGravity() { return PhysicsWorld::Get().GetGravity(); }
// Needs the world's setter because existing dynamic bodies are given the new value and woken; the
// two flags below are plain fields.
void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics::GetQueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }
bool Physics::GetAutoSyncTransforms() { return PhysicsWorld::Get().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool value) { PhysicsWorld::Get().autoSyncTransforms = value; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // The world logs an error and changes nothing when a layer lies outside 0..31. The order of
    // the two layers does not matter.
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    // The pair is stored by instance ids in sorted order, so swapping the arguments names the same
    // pair.
    PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b)
{
    return PhysicsWorld::Get().GetIgnoreCollision(a, b);
}

// Refreshes the bodies' bounds at once instead of leaving them to the next step, so a query made
// right afterwards finds them in their new place.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers)
{
    // One vector gives both direction and reach: from (0,0,0) to (3,0,4) the direction is (3,0,4)
    // and the reach 5. Equal ends give a zero direction and a zero reach.
    const Vector3 along = end - start;
    return PhysicsWorld::Get().Raycast(start, along, along.Magnitude(), layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().OverlapCapsule(point0, point1, radius, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().CheckSphere(position, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Get().CheckCapsule(start, end, radius, layerMask, triggers);
}

}  // namespace engine
