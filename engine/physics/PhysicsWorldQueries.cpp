// The queries of PhysicsWorld: casts, overlaps and the character controller's sweeps.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveRaycast.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

using detail::BodyState;
using detail::ColliderRole;
using detail::ColliderState;
using detail::FromBullet;
using detail::MakeTransform;
using detail::ToBullet;

namespace {

// The broad test every query shares: a layer of the mask, one of our objects, and triggers only when asked.
bool PassesMask(const btBroadphaseProxy& proxy, int layerMask, bool hitTriggers)
{
    // Tested first because it needs nothing but the proxy. The filter group holds one bit for each
    // layer the object is on, so a single shared bit is enough here; PartInMask narrows the choice
    // for bodies.
    if (!(proxy.m_collisionFilterGroup & layerMask)) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!detail::IsOurs(object)) return false;
    // An object without contact response counts as a trigger, so the flag decides without looking
    // up the collider.
    return hitTriggers || !(object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// A body's compound spans several layers; its parts are checked one by one.
bool PartInMask(const btCollisionObject& object, const Collider& collider, int layerMask)
{
    // The broad test has already settled objects that are not bodies. Take a body with parts on
    // layers 0 and 8 and a mask of 256: the body passes the broad test through layer 8, but a hit
    // on the part on layer 0 is dropped here because 256 & 1 is 0.
    return object.getUserIndex() != detail::BodyObject || (layerMask & (1 << collider.GetSceneObject()->GetLayer()));
}

// Bullet reports the child of a compound in m_triangleIndex, the same field that holds a
// triangle's index for a mesh. The index is therefore read as a child only for body objects; for
// the rest, -1 keeps a triangle number from being taken for a part.
int ChildIndexOf(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info)
{
    return object.getUserIndex() == detail::BodyObject && info ? info->m_triangleIndex : -1;
}

// One accepted hit of a ray or sweep. `fraction` runs from 0 to 1 along the tested segment, so it
// has to be multiplied by that segment's length. Rays leave `point` at zero and their callers
// compute it from the distance; sweeps fill it in. `normal` is in world space.
struct FoundHit
{
    Collider* collider;
    float fraction;
    btVector3 point;
    btVector3 normal;
};

// Works in two modes. Without a list it keeps the nearest hit and shortens the ray to it, which
// lets Bullet skip what lies behind. With a list it records each accepted hit and leaves the ray
// at full length, so that farther colliders are still reported.
class RayQuery final : public btCollisionWorld::RayResultCallback
{
public:
    RayQuery(int layerMask, bool hitTriggers, std::vector<FoundHit>* all)
        : layerMask(layerMask), hitTriggers(hitTriggers), all(all)
    {
        // Mesh colliders are hit from the front only, as one-sided level geometry expects. The default convex
        // ray test is off by a centimetre on a metre-long ray; the GJK cast is exact.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return PassesMask(*proxy, layerMask, hitTriggers); }

    // The returned fraction becomes Bullet's new limit for the ray. A rejected hit must return the
    // old limit, or it would hide the colliders behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject& object = *result.m_collisionObject;
        Collider* collider = detail::ColliderOf(object, ChildIndexOf(object, result.m_localShapeInfo));
        if (!collider || !PartInMask(object, *collider, layerMask)) return m_closestHitFraction;
        // A ray that starts inside a solid shape does not see it.
        if (result.m_hitFraction <= 0.0f && !object.getCollisionShape()->isConcave()) return m_closestHitFraction;
        // A local normal needs only the object's rotation; applying its position as well would
        // bend the direction.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (all) {
            all->push_back(FoundHit{collider, result.m_hitFraction, btVector3(), normal});
            return m_closestHitFraction;
        }
        // The limit starts at 1, so a first hit exactly at the end of the ray has a fraction of 1
        // and is not below it. Checking best.collider lets that hit in, while later hits must be
        // strictly nearer.
        if (result.m_hitFraction >= m_closestHitFraction && best.collider) return m_closestHitFraction;
        best = FoundHit{collider, result.m_hitFraction, btVector3(), normal};
        m_closestHitFraction = result.m_hitFraction;
        // The base class's hasHit() looks at this member, so it is kept in step with `best`.
        m_collisionObject = &object;
        return m_closestHitFraction;
    }

    // A null collider means that nothing was hit; callers test that rather than the fraction.
    FoundHit best{nullptr, 1.0f, btVector3(), btVector3()};

private:
    int layerMask;
    bool hitTriggers;
    // Not owned: the caller's list, which has to outlive the query. Null selects the nearest-hit
    // mode.
    std::vector<FoundHit>* all;
};

// Nearest-hit logic shared by the sweeps. A derived class decides which objects may be met
// (needsCollision), which colliders count (Accepts) and which contacts count (AcceptsHit). A hit
// must pass these before it may shorten the sweep.
class SweepQuery : public btCollisionWorld::ConvexResultCallback
{
public:
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject& object = *result.m_hitCollisionObject;
        Collider* collider = detail::ColliderOf(object, ChildIndexOf(object, result.m_localShapeInfo));
        if (!collider || !Accepts(object, *collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // This has to come before the hit is stored: a refused contact leaves the limit alone, so
        // the sweep can still find a valid hit farther along, even on the same object.
        if (!AcceptsHit(result.m_hitFraction, normal)) return m_closestHitFraction;
        if (best.collider && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Despite its name, m_hitPointLocal is used as a world-space point, as Bullet's own
        // ClosestConvexResultCallback does.
        best = FoundHit{collider, result.m_hitFraction, result.m_hitPointLocal, normal};
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    FoundHit best{nullptr, 1.0f, btVector3(), btVector3()};

protected:
    virtual bool Accepts(const btCollisionObject& object, const Collider& collider) const = 0;
    // Receives the hit's fraction and its world-space normal, after Accepts has passed the
    // collider.
    virtual bool AcceptsHit(float fraction, const btVector3& normal) const = 0;
};

class SphereSweep final : public SweepQuery
{
public:
    SphereSweep(int layerMask, bool hitTriggers) : layerMask(layerMask), hitTriggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return PassesMask(*proxy, layerMask, hitTriggers); }

protected:
    bool Accepts(const btCollisionObject& object, const Collider& collider) const override
    {
        return PartInMask(object, collider, layerMask);
    }
    // What the sphere already overlaps where it starts is not a hit.
    bool AcceptsHit(float fraction, const btVector3&) const override { return fraction > 0.0f; }

private:
    int layerMask;
    bool hitTriggers;
};

// What a character controller stands on and bumps into: solid colliders its layer collides with, outside its own
// object and children.
class ControllerFilter
{
public:
    // Keeps references to both arguments, so a filter must not outlive them. The layer is read
    // once, here.
    ControllerFilter(const CharacterController& controller, const PhysicsWorld& world)
        : controller(controller), world(world), layer(controller.GetSceneObject()->GetLayer())
    {}

    // The coarse half of the filter: it sees only the proxy and its object, before any shape is
    // tested. It may let through a body of which just some parts qualify; Accepts then judges the
    // part that was hit. Without `includeDynamic`, bodies that are not kinematic are left out.
    bool BroadAccepts(const btBroadphaseProxy& proxy, bool includeDynamic) const
    {
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        if (!detail::IsOurs(object) || object.getUserPointer() == &controller) return false;
        if (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (object.getUserIndex() == detail::BodyObject) {
            const auto& body = *static_cast<const Rigidbody*>(object.getUserPointer());
            if (!includeDynamic && !body.isKinematic) return false;
        }
        // Walks the set bits from the lowest up: `bits &= bits - 1` clears the lowest one and
        // countr_zero gives its layer. A group of 257 (binary 100000001) tries layer 0, then layer
        // 8, then stops. One colliding layer is enough.
        for (auto bits = std::uint32_t(proxy.m_collisionFilterGroup); bits; bits &= bits - 1)
            if (world.LayersCollide(layer, std::countr_zero(bits))) return true;
        return false;
    }

    // The fine half of the filter, for the collider that was actually hit. The trigger and layer
    // tests are repeated because a body's object can pass BroadAccepts on account of another of
    // its parts.
    bool Accepts(const Collider& collider) const
    {
        if (&collider == &controller || collider.isTrigger) return false;
        if (!world.LayersCollide(layer, collider.GetSceneObject()->GetLayer())) return false;
        if (world.GetIgnoreCollision(controller, collider)) return false;
        return !collider.GetTransform()->IsChildOf(*controller.GetTransform());
    }

private:
    const CharacterController& controller;
    const PhysicsWorld& world;
    int layer;
};

// `direction` must have unit length, because AcceptsHit compares its dot product with the normal
// against a fixed threshold. Walking along (1, 0, 0) over a floor with normal (0, 1, 0) gives 0,
// so the floor does not stop it; moving along (0.6, -0.8, 0) gives -0.8, so it does.
class ControllerSweep final : public SweepQuery
{
public:
    ControllerSweep(const ControllerFilter& filter, const btVector3& direction) : filter(filter), direction(direction)
    {}
    // Dynamic bodies block a sweep, although they are left out when ControllerPenetration pushes
    // the capsule out.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.BroadAccepts(*proxy, true); }

protected:
    bool Accepts(const btCollisionObject&, const Collider& collider) const override { return filter.Accepts(collider); }
    // Surfaces it slides along or moves away from do not stop it; that also lets it leave a contact.
    bool AcceptsHit(float, const btVector3& normal) const override { return normal.dot(direction) < -1e-4f; }

private:
    const ControllerFilter& filter;
    btVector3 direction;
};

}  // namespace

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const
{
    // An explicit Collide overrides the world's setting, UseGlobal follows queriesHitTriggers, and
    // other values leave triggers out.
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

void PhysicsWorld::PrepareQuery()
{
    // With the setting off, only newly added colliders and bodies are built. A collider whose
    // transform has moved since the last sync is then still queried at its old place.
    if (autoSyncTransforms)
        SyncTransforms();
    else
        Flush();
}

// Gives the length a ray should have, or nothing if an unlimited ray misses the occupied space.
// `direction` must have unit length for the result to be a distance. Bullet needs a finite end
// point, and infinity times a zero component would not even be a number. Finite distances pass
// through without a box test.
std::optional<float> PhysicsWorld::ClipToWorld(Vector3 origin, Vector3 direction, float maxDistance) const
{
    if (std::isfinite(maxDistance)) return maxDistance;
    // An unlimited ray ends where it leaves the space the colliders occupy.
    btVector3 min, max;
    broadphase->getBroadphaseAabb(min, max);
    // Starting at 0 ignores the part of the line behind the origin: a box wholly behind it gives a
    // negative exit, so enter > exit and the ray misses.
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // The box is grown by one unit on each side. If it spans -10 to 10 on x, a ray from x =
        // -20 along +x enters at 9 and exits at 31, and with y and z inside the box the result is
        // 31.
        const float low = min[axis] - 1.0f;
        const float high = max[axis] + 1.0f;
        // Dividing by a component this small is useless. The ray stays at the same height on this
        // axis, so it is either between the two planes all along or misses.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low || origin[axis] > high) return std::nullopt;
            continue;
        }
        float t0 = (low - origin[axis]) / direction[axis];
        float t1 = (high - origin[axis]) / direction[axis];
        // With a negative direction component the ray meets the high plane first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit) return std::nullopt;
    return exit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers)
{
    const float length = direction.Magnitude();
    // Writing the test as !(maxDistance > 0) also turns away a NaN distance.
    if (length < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
    // Has to run before ClipToWorld, which reads the broadphase's bounds and would miss colliders
    // not yet built.
    PrepareQuery();
    const Vector3 unit = direction / length;
    const std::optional<float> distance = ClipToWorld(origin, unit, maxDistance);
    if (!distance || *distance <= 0.0f) return std::nullopt;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * *distance);
    RayQuery query(layerMask, HitsTriggers(triggers), nullptr);
    detail::RayTestWorld(*world, from, to, query);
    if (!query.best.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = query.best.collider;
    // The fraction refers to the clipped segment, not to maxDistance, which may be infinite. A
    // fraction of 0.25 on a segment of 40 is a distance of 10.
    hit.distance = query.best.fraction * *distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBullet(query.best.normal).Normalized();
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    const float length = direction.Magnitude();
    if (length < 1e-12f || !(maxDistance > 0.0f)) return hits;
    PrepareQuery();
    const Vector3 unit = direction / length;
    const std::optional<float> distance = ClipToWorld(origin, unit, maxDistance);
    if (!distance || *distance <= 0.0f) return hits;
    std::vector<FoundHit> found;
    // Passing the list switches the query to recording hits instead of keeping the nearest.
    RayQuery query(layerMask, HitsTriggers(triggers), &found);
    detail::RayTestWorld(*world, ToBullet(origin), ToBullet(origin + unit * *distance), query);
    // One hit per collider (a mesh reports every triangle), nearest first.
    std::sort(found.begin(), found.end(), [](const FoundHit& a, const FoundHit& b) { return a.fraction < b.fraction; });
    std::vector<const Collider*> seen;
    for (const FoundHit& each : found) {
        // The list is sorted, so the first entry of a collider is its nearest: a mesh crossed at
        // fractions 0.2 and 0.6 keeps 0.2. This would pick arbitrary hits without the sort.
        if (std::find(seen.begin(), seen.end(), each.collider) != seen.end()) continue;
        seen.push_back(each.collider);
        RaycastHit hit;
        hit.collider = each.collider;
        hit.distance = each.fraction * *distance;
        hit.point = origin + unit * hit.distance;
        hit.normal = FromBullet(each.normal).Normalized();
        hits.push_back(std::move(hit));
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                   int layerMask, QueryTriggerInteraction triggers)
{
    const float length = direction.Magnitude();
    if (length < 1e-12f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    PrepareQuery();
    const Vector3 unit = direction / length;
    const std::optional<float> distance = ClipToWorld(origin, unit, maxDistance);
    if (!distance || *distance <= 0.0f) return std::nullopt;
    btSphereShape sphere(radius);
    SphereSweep query(layerMask, HitsTriggers(triggers));
    world->convexSweepTest(&sphere, MakeTransform(origin, Quaternion::Identity()),
                           MakeTransform(origin + unit * *distance, Quaternion::Identity()), query, 0.0f);
    if (!query.best.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = query.best.collider;
    // How far the sphere's centre travels before contact, not the distance from the origin to
    // hit.point, which lies on the sphere's surface.
    hit.distance = query.best.fraction * *distance;
    hit.point = FromBullet(query.best.point);
    hit.normal = FromBullet(query.best.normal).Normalized();
    return hit;
}

// Places a temporary object in `pose`, without adding it to the world, and collects the colliders
// it touches. Results are appended to `found`. With `firstOnly` the list must come in empty, since
// a non-empty list is what ends the search.
void PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask,
                           QueryTriggerInteraction triggers, std::vector<Collider*>& found, bool firstOnly)
{
    PrepareQuery();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);

    struct Callback final : btCollisionWorld::ContactResultCallback
    {
        Callback(const btCollisionObject& probe, int layerMask, bool hitTriggers, std::vector<Collider*>& found,
                 bool firstOnly)
            : probe(probe), layerMask(layerMask), hitTriggers(hitTriggers), found(found), firstOnly(firstOnly)
        {}
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            // contactTest cannot be aborted, so after the first find the remaining objects are
            // refused here before their shapes are tested. One object may still add several parts,
            // which does not matter to callers that only ask whether the list is empty.
            if (firstOnly && !found.empty()) return false;
            return PassesMask(*proxy, layerMask, hitTriggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                 const btCollisionObjectWrapper* wrapper1, int, int) override
        {
            // Bullet also reports points that are close but still apart, with a positive distance.
            // Exact touching, a distance of 0, counts as overlap. The return value has no effect
            // in a contact test.
            if (point.getDistance() > 0.0f) return 0.0f;
            // Bullet may pass the pair in either order, so the probe has to be identified before
            // the other side is used.
            const btCollisionObjectWrapper& other = wrapper0->getCollisionObject() == &probe ? *wrapper1 : *wrapper0;
            Collider* collider = detail::ColliderOfShape(other);
            if (!collider || !PartInMask(*other.getCollisionObject(), *collider, layerMask)) return 0.0f;
            // A pair can produce several contact points, and a collider must appear once in the
            // result.
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
            return 0.0f;
        }
        const btCollisionObject& probe;
        int layerMask;
        bool hitTriggers;
        std::vector<Collider*>& found;
        bool firstOnly;
    } callback(probe, layerMask, HitsTriggers(triggers), found, firstOnly);
    world->contactTest(&probe, callback);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers)
{
    std::vector<Collider*> found;
    // A zero or negative radius becomes 0.0001, so the query acts almost like a point test;
    // SphereCast returns no hit for such a radius.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    Overlap(sphere, MakeTransform(position, Quaternion::Identity()), layerMask, triggers, found, false);
    return found;
}

namespace {
// A capsule between two sphere centres: Bullet's capsules run along their local Y.
std::pair<btCapsuleShape, btTransform> CapsuleBetween(Vector3 point0, Vector3 point1, float radius)
{
    const Vector3 axis = point1 - point0;
    const float length = axis.Magnitude();
    // Points that nearly coincide give no usable axis. Any rotation will do then, as the capsule
    // is practically a sphere.
    const Quaternion rotation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::Up(), axis / length) : Quaternion::Identity();
    // Bullet's capsule height is the distance between the sphere centres, without the caps. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2, centre (0, 1, 0) and a total extent
    // of 3.
    return {btCapsuleShape(std::max(radius, 1e-4f), length), MakeTransform((point0 + point1) * 0.5f, rotation)};
}
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers)
{
    std::vector<Collider*> found;
    const auto [capsule, pose] = CapsuleBetween(point0, point1, radius);
    Overlap(capsule, pose, layerMask, triggers, found, false);
    return found;
}

bool PhysicsWorld::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    std::vector<Collider*> found;
    const btSphereShape sphere(std::max(radius, 1e-4f));
    // The last argument ends the search at the first collider found, since only its existence
    // matters.
    Overlap(sphere, MakeTransform(position, Quaternion::Identity()), layerMask, triggers, found, true);
    return !found.empty();
}

bool PhysicsWorld::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask,
                                QueryTriggerInteraction triggers)
{
    std::vector<Collider*> found;
    const auto [capsule, pose] = CapsuleBetween(start, end, radius);
    Overlap(capsule, pose, layerMask, triggers, found, true);
    return !found.empty();
}

// ---- character controller

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepController(const CharacterController& controller, Vector3 from,
                                                                    Vector3 delta)
{
    // Builds pending colliders only; autoSyncTransforms is not consulted here, unlike in the
    // general queries.
    Flush();
    const ColliderState& state = *controller.physics;
    const float length = delta.Magnitude();
    // Without a shape there is nothing to sweep, and a tiny delta would give a meaningless
    // direction in the division below.
    if (!state.shape || length < 1e-7f) return std::nullopt;
    const ControllerFilter filter(controller, *this);
    ControllerSweep query(filter, ToBullet(delta / length));
    // convexSweepTest accepts only convex shapes, so the controller's shape has to be one. Both
    // poses use the identity rotation: the capsule stays upright however the controller's
    // transform is turned.
    world->convexSweepTest(static_cast<const btConvexShape*>(state.shape.get()),
                           MakeTransform(from, Quaternion::Identity()),
                           MakeTransform(from + delta, Quaternion::Identity()), query, 0.0f);
    if (!query.best.collider) return std::nullopt;
    // The fraction is scaled back to the length of `delta`: 0.4 of a move of 0.5 gives a distance
    // of 0.2.
    return SweepHit{query.best.collider, FromBullet(query.best.point), FromBullet(query.best.normal).Normalized(),
                    query.best.fraction * length};
}

std::optional<Vector3> PhysicsWorld::ControllerSurfaceNormal(const CharacterController& controller, Vector3 point,
                                                             Vector3 inward)
{
    const ControllerFilter filter(controller, *this);
    struct Callback final : btCollisionWorld::ClosestRayResultCallback
    {
        Callback(const btVector3& from, const btVector3& to, const ControllerFilter& filter)
            : ClosestRayResultCallback(from, to), filter(filter)
        {
            // Unlike RayQuery, this does not filter back faces, so a triangle can be hit from
            // either side.
            m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.BroadAccepts(*proxy, true); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
        {
            const btCollisionObject& object = *result.m_collisionObject;
            const Collider* collider = detail::ColliderOf(object, ChildIndexOf(object, result.m_localShapeInfo));
            if (!collider || !filter.Accepts(*collider)) return m_closestHitFraction;
            // Once the collider is accepted, the base class keeps the nearest hit and turns its
            // normal into world space.
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        const ControllerFilter& filter;
    };
    // The ray runs from 0.05 above the point to 0.05 below it: for a point at height 1, from 1.05
    // down to 0.95. The shift of 0.02 along `inward` (for a unit vector) takes it off the edge and
    // over the step's top face.
    const Vector3 start = point + inward * 0.02f + Vector3::Up() * 0.05f;
    const btVector3 from = ToBullet(start);
    const btVector3 to = ToBullet(start + Vector3::Down() * 0.1f);
    Callback callback(from, to, filter);
    world->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return FromBullet(callback.m_hitNormalWorld).Normalized();
}

Vector3 PhysicsWorld::ControllerPenetration(const CharacterController& controller, Vector3 at)
{
    Flush();
    const ColliderState& state = *controller.physics;
    if (!state.shape) return Vector3::Zero();
    // A separate object with the controller's shape allows the test at `at` without moving the
    // controller's own object in the world.
    btCollisionObject probe;
    probe.setCollisionShape(state.shape.get());
    probe.setWorldTransform(MakeTransform(at, Quaternion::Identity()));
    const ControllerFilter filter(controller, *this);

    struct Callback final : btCollisionWorld::ContactResultCallback
    {
        Callback(const btCollisionObject& probe, const ControllerFilter& filter) : probe(probe), filter(filter) {}
        // Moving bodies never push the controller; only fixed and kinematic shapes do.
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.BroadAccepts(*proxy, false); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                 const btCollisionObjectWrapper* wrapper1, int, int) override
        {
            // Mere touching needs no push, so unlike in Overlap a distance of 0 is skipped.
            if (point.getDistance() >= 0.0f) return 0.0f;
            const bool probeIsA = wrapper0->getCollisionObject() == &probe;
            const btCollisionObjectWrapper& other = probeIsA ? *wrapper1 : *wrapper0;
            const Collider* collider = detail::ColliderOfShape(other);
            if (!collider || !filter.Accepts(*collider)) return 0.0f;
            // Bullet's normal points from B toward A. Flipping it when the probe is B makes it
            // point out of the other collider and toward the probe in both cases.
            const btVector3 normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            // The distance is negative for an overlap, so negating it gives the depth: -0.03
            // becomes a push of 0.03 along the normal.
            const btVector3 step = normal * -point.getDistance();
            // Keep the largest push along each axis so that two overlapping walls do not add up.
            for (int axis = 0; axis < 3; ++axis) {
                // Pushes in opposite directions are tracked apart. Along x, pushes of 0.1, 0.3 and
                // -0.2 leave 0.3 and -0.2, which the final sum turns into 0.1.
                if (step[axis] > positive[axis]) positive[axis] = step[axis];
                if (step[axis] < negative[axis]) negative[axis] = step[axis];
            }
            return 0.0f;
        }
        const btCollisionObject& probe;
        const ControllerFilter& filter;
        btVector3 positive{0, 0, 0};
        btVector3 negative{0, 0, 0};
    } callback(probe, filter);
    world->contactTest(&probe, callback);
    return FromBullet(callback.positive + callback.negative);
}

void PhysicsWorld::PlaceController(CharacterController& controller)
{
    ColliderState& state = *controller.physics;
    // A controller without a collision object has nothing to place.
    if (!state.object) return;
    const Transform& transform = *controller.GetTransform();
    // The state's recorded pose is updated together with the object, so that the two agree.
    state.position = transform.GetPosition();
    state.rotation = transform.GetRotation();
    state.object->setWorldTransform(ColliderFrame(controller));
    // setWorldTransform leaves the broadphase bounds as they were. Without this update, queries
    // would go on looking for the controller at its old place.
    world->updateSingleAabb(state.object.get());
}

}  // namespace engine
