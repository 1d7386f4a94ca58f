/*
 * Carries a world-space segment into a shape's local frame, solves it there in closed form, and
 * hands back the fraction along the segment with a world-space normal. RayTestWorld gives a
 * RayWalker to Bullet's broad phase, which calls process for candidate objects; shapes without a
 * closed form go on to rayTestSingle. Both routes report to the same callback, whose closest
 * fraction decides which later hits still count. The segment's delta is not normalised in these
 * solvers, so their roots are fractions already, 0 at the start and 1 at the end.
 */
#include "engine/physics/PrimitiveRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

using Kind = PrimitiveRayResult::Kind;

PrimitiveRayResult Miss() { return {Kind::Miss, 1.0f, btVector3(0, 0, 0)}; }

// Cuts the ray with three pairs of planes and keeps the latest entry and the earliest exit. With
// half extents of 1, origin (-3, 0, 0) and delta (4, 0, 0), the x planes are met at 0.5 and 1, y
// and z set no limit, so the hit is at 0.5 with normal (-1, 0, 0).
PrimitiveRayResult RayBox(const btVector3& half, const btVector3& origin, const btVector3& delta)
{
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to a pair of planes would divide by nearly zero. It either starts outside
        // them and can never enter, or this axis sets no limit.
        if (std::fabs(delta[a]) < 1e-12f) {
            if (origin[a] < -half[a] || origin[a] > half[a]) return Miss();
            continue;
        }
        float near = (-half[a] - origin[a]) / delta[a];
        float far = (half[a] - origin[a]) / delta[a];
        float face = -1.0f;  // entering through the -half face while moving toward +
        if (near > far) {
            std::swap(near, far);
            face = 1.0f;
        }
        // The last plane entered is the face that is hit. On a tie, as at an edge, the lower axis
        // keeps the normal.
        if (near > enter) {
            enter = near;
            axis = a;
            side = face;
        }
        exit = std::min(exit, far);
        if (enter > exit) return Miss();
    }
    // The axis stays -1 when delta is zero on all three axes. A negative entry means the ray
    // starts inside the box or has the box behind it.
    if (axis < 0 || enter < 0.0f || enter > 1.0f) return Miss();
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    return {Kind::Hit, enter, normal};
}

// The nearer root of |origin + t·delta − centre| = radius, from outside.
float RaySphere(const btVector3& origin, const btVector3& delta, const btVector3& centre, float radius)
{
    const btVector3 m = origin - centre;
    const float a = delta.dot(delta);
    const float b = m.dot(delta);
    const float c = m.dot(m) - radius * radius;
    // The quadratic is a·t² + 2b·t + c = 0; the 2 is kept out of b, so the usual 4 and 2 cancel.
    // Origin (-3, 0, 0), delta (4, 0, 0) and radius 1 give a = 16, b = -12, c = 8, a discriminant
    // of 16 and t = 0.5.
    const float discriminant = b * b - a * c;
    // Checked before the division, as a zero-length ray has a = 0. Callers take a negative root as
    // no hit, so -1 needs no separate flag.
    if (a <= 0.0f || discriminant < 0.0f) return -1.0f;
    return (-b - std::sqrt(discriminant)) / a;
}

PrimitiveRayResult RayCapsule(const btCapsuleShape& capsule, const btVector3& origin, const btVector3& delta)
{
    const int up = capsule.getUpAxis();
    const float radius = capsule.getRadius();
    const float half = capsule.getHalfHeight();
    // Inside: closer to the axis segment than the radius.
    btVector3 nearest(0, 0, 0);
    nearest[up] = std::clamp(origin[up], -half, half);
    // Without this, a ray from the middle along the axis would hit the near side of an end sphere,
    // which lies inside the capsule.
    if ((origin - nearest).length2() < radius * radius) return Miss();

    // Anything above 1 means no hit yet.
    float best = 2.0f;
    btVector3 normal(0, 0, 0);
    btVector3 flatOrigin = origin, flatDelta = delta;
    flatOrigin[up] = 0.0f;
    flatDelta[up] = 0.0f;
    // The side is a circle once the up component is dropped. A ray along the axis has no flat
    // delta left, gets -1 here and is decided by the end spheres.
    const float t = RaySphere(flatOrigin, flatDelta, btVector3(0, 0, 0), radius);
    if (t >= 0.0f && t <= 1.0f && std::fabs(origin[up] + delta[up] * t) <= half) {
        best = t;
        normal = (flatOrigin + flatDelta * t) / radius;
    }
    // Both end spheres lie within the capsule, so from outside their inner halves are never met
    // before the true surface, and the smallest fraction is the right one.
    for (const float end : {-half, half}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        const float s = RaySphere(origin, delta, centre, radius);
        if (s >= 0.0f && s <= 1.0f && s < best) {
            best = s;
            normal = (origin + delta * s - centre) / radius;
        }
    }
    if (best > 1.0f) return Miss();
    return {Kind::Hit, best, normal};
}

}  // namespace

PrimitiveRayResult RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                    const btVector3& to)
{
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return {};
    const btTransform toLocal = pose.inverse();
    const btVector3 origin = toLocal * from;
    // Only the rotation applies to a difference of points; the translation would shift it.
    const btVector3 delta = toLocal.getBasis() * (to - from);
    PrimitiveRayResult result;
    if (type == BOX_SHAPE_PROXYTYPE) {
        result = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), origin, delta);
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        const float radius = static_cast<const btSphereShape&>(shape).getRadius();
        if (origin.length2() < radius * radius) return Miss();
        const float t = RaySphere(origin, delta, btVector3(0, 0, 0), radius);
        if (t < 0.0f || t > 1.0f) return Miss();
        result = {Kind::Hit, t, (origin + delta * t) / radius};
    } else {
        result = RayCapsule(static_cast<const btCapsuleShape&>(shape), origin, delta);
    }
    if (result.kind == Kind::Hit) result.normal = (pose.getBasis() * result.normal).normalized();
    return result;
}

namespace {

// Tests the broad phase's candidates one at a time; the base class fields set in the constructor
// steer the traversal.
class RayWalker final : public btBroadphaseRayCallback
{
public:
    RayWalker(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result)
    {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        btVector3 direction = to - from;
        direction.normalize();
        for (int a = 0; a < 3; ++a) {
            // A zero component gets a huge inverse in place of a division by zero. From (0, 0, 0)
            // to (0, 3, 4) the direction is (0, 0.6, 0.8), the last inverse is 1.25 and
            // m_lambda_max becomes the length, 5.
            m_rayDirectionInverse[a] = direction[a] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // Nothing can be nearer than a hit at the very start, so later candidates are not tested.
        if (result.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const PrimitiveRayResult hit = RayTestPrimitive(shape, object->getWorldTransform(), from, to);
        if (hit.kind == PrimitiveRayResult::Kind::Unsupported) {
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, &shape, object->getWorldTransform(), result);
        } else if (hit.kind == PrimitiveRayResult::Kind::Hit && hit.fraction <= result.m_closestHitFraction) {
            // A hit equal to the closest fraction also gets here, which leaves ties to the
            // callback.
            btCollisionWorld::LocalRayResult local(object, nullptr, hit.normal, hit.fraction);
            // True tells the callback that the normal is in world space already.
            result.addSingleResult(local, true);
        }
        return true;
    }

private:
    btVector3 from;
    btVector3 to;
    btTransform fromPose;
    btTransform toPose;
    btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void RayTestWorld(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result)
{
    RayWalker walker(from, to, result);
    // The cast is needed because Bullet's rayTest is not a const method.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

}  // namespace engine::detail
