#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsState.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::ShapeKey BoxCollider::GetShapeKey() const
{
    const Vector3 c = center, s = size;
    return {c.x, c.y, c.z, s.x, s.y, s.z};
}

detail::BuiltShape BoxCollider::MakeShape(Vector3 scale) const
{
    // A flat box (a floor plate of size 0) still needs some thickness for the narrow phase.
    const Vector3 size = this->size;
    const Vector3 half(std::max(std::fabs(size.x * scale.x) * 0.5f, 1e-4f),
                       std::max(std::fabs(size.y * scale.y) * 0.5f, 1e-4f),
                       std::max(std::fabs(size.z * scale.z) * 0.5f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(detail::ToBullet(half));
    // Bullet keeps its margin inside the box; small boxes need a smaller one.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return {std::move(box), nullptr};
}

float BoxCollider::GetVolume(Vector3 scale) const
{
    const Vector3 s = size;
    return std::fabs(s.x * scale.x * s.y * scale.y * s.z * scale.z);
}

}  // namespace engine
