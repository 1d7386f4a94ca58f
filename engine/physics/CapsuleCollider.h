#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis; `height` is the whole length including both caps.
class CapsuleCollider final : public Collider
{
public:
    // The shape fields, kept together: a resting collider is watched through them (GetShapeFields).
    ColliderField<Vector3> center;
    ColliderField<float> radius = 0.5f;
    ColliderField<float> height = 2.0f;
    ColliderField<int> direction = 1;  // 0 X, 1 Y, 2 Z

protected:
    ShapeKey GetShapeKey() const override;
    std::span<const std::byte> GetShapeFields() const override { return ShapeFieldsOf(center, direction); }
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    float GetVolume(Vector3 scale) const override;
};

}  // namespace engine
