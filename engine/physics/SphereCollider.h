#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider
{
public:
    // The shape fields, kept together: a resting collider is watched through them (GetShapeFields).
    ColliderField<Vector3> center;
    ColliderField<float> radius = 0.5f;

protected:
    ShapeKey GetShapeKey() const override;
    std::span<const std::byte> GetShapeFields() const override { return ShapeFieldsOf(center, radius); }
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    float GetVolume(Vector3 scale) const override;
};

}  // namespace engine
