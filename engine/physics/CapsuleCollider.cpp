/*
 * Builds the Bullet capsule and the volume from the same fields, both through Scaled, so the two
 * agree on one set of clamped dimensions.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Dimensions
{
    float radius;
    float cylinder;  // distance between the centres of the caps
};

// The larger scale across the axis sets the radius, and the cylinder gets what the caps leave of
// the height. Radius 0.5 and height 2 at scale 1 give a cylinder of 1; height 0.8 would give -0.2,
// so it becomes 0 and the capsule a sphere.
Dimensions Scaled(float radius, float height, int axis, Vector3 scale)
{
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    const float r = std::max(std::fabs(radius) * std::max(scale[a], scale[b]), 1e-4f);
    return {r, std::max(std::fabs(height) * scale[axis] - 2.0f * r, 0.0f)};
}
}  // namespace

Collider::ShapeKey CapsuleCollider::GetShapeKey() const
{
    const Vector3 c = center;
    return {c.x, c.y, c.z, radius, height, float(direction)};
}

detail::BuiltShape CapsuleCollider::MakeShape(Vector3 scale) const
{
    const int axis = std::clamp(direction.Get(), 0, 2);
    const Dimensions d = Scaled(radius, height, axis, scale);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
    else if (axis == 1)
        shape = std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
    else
        shape = std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
    return {std::move(shape), nullptr};
}

float CapsuleCollider::GetVolume(Vector3 scale) const
{
    const Dimensions d = Scaled(radius, height, std::clamp(direction.Get(), 0, 2), scale);
    // The two caps make one sphere, 4/3 πr³, with πr² factored out.
    return Mathf::PI * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

}  // namespace engine
