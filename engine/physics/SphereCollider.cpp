/*
 * Builds a Bullet sphere and works out its volume, both from one scaled radius.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The sign of the radius is dropped: -0.5 at scale (1, 3, 2) gives 1.5.
float ScaledRadius(float radius, Vector3 scale) { return std::fabs(radius) * std::max({scale.x, scale.y, scale.z}); }
}  // namespace

Collider::ShapeKey SphereCollider::GetShapeKey() const
{
    const Vector3 c = center;
    return {c.x, c.y, c.z, radius};
}

detail::BuiltShape SphereCollider::MakeShape(Vector3 scale) const
{
    // The floor keeps a zero radius from making an empty sphere.
    return {std::make_unique<btSphereShape>(std::max(ScaledRadius(radius, scale), 1e-4f)), nullptr};
}

float SphereCollider::GetVolume(Vector3 scale) const
{
    const float r = ScaledRadius(radius, scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
