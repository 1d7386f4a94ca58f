#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` centred on `center`, both in the object's local space.
class BoxCollider final : public Collider
{
public:
    // The shape fields, kept together: a resting collider is watched through them (GetShapeFields).
    ColliderField<Vector3> center;
    ColliderField<Vector3> size = Vector3::One();

protected:
    ShapeKey GetShapeKey() const override;
    std::span<const std::byte> GetShapeFields() const override { return ShapeFieldsOf(center, size); }
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    float GetVolume(Vector3 scale) const override;
};

}  // namespace engine
