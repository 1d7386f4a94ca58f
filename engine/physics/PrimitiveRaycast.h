#pragma once
// Exact ray tests for the shapes most colliders use. Bullet's own convex ray test is either approximate (a centimetre
// off on a metre-long ray) or an iterative GJK cast several times slower than these closed forms.
#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct PrimitiveRayResult
{
    enum class Kind
    {
        Unsupported,  // not a box, sphere or capsule: ask Bullet
        Miss,         // also when the ray starts inside the shape
        Hit
    };
    Kind kind = Kind::Unsupported;
    float fraction = 1.0f;      // along from → to
    btVector3 normal{0, 0, 0};  // world space, unit
};

PrimitiveRayResult RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                    const btVector3& to);

/// Walks the broad phase along the ray and tests each candidate, primitives in closed form and other shapes through
/// Bullet, reporting to `result` as btCollisionWorld::rayTest does.
void RayTestWorld(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);

}  // namespace engine::detail
