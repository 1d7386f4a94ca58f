#pragma once
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace engine {

/// Triangles for a mesh collider, in the object's local space; shared by every collider made from one model.
struct CollisionMesh
{
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle, clockwise seen from the front
};

/// A component that offers its object's mesh collider a shape: the renderer's mesh filter.
class CollisionMeshSource
{
public:
    virtual ~CollisionMeshSource() = default;
    virtual std::shared_ptr<const CollisionMesh> GetCollisionMesh() const = 0;
};

/// A triangle mesh, or its convex hull when `convex` is set. A non-convex mesh on a moving (non-kinematic) body is
/// used as its hull, with an error line. Enabled without a mesh, it takes the one its object's CollisionMeshSource
/// offers, so that a collider added at run time fits the object's model.
class MeshCollider final : public Collider
{
public:
    // The shape fields, kept together: a resting collider is watched through them (GetShapeFields).
    ColliderField<std::shared_ptr<const CollisionMesh>> sharedMesh;
    ColliderField<bool> convex = false;

protected:
    void OnEnable() override;
    ShapeKey GetShapeKey() const override;
    std::span<const std::byte> GetShapeFields() const override { return ShapeFieldsOf(sharedMesh, convex); }
    detail::BuiltShape MakeShape(Vector3 scale) const override;
    float GetVolume(Vector3 scale) const override;
    bool IsConcave() const override { return !convex; }

private:
    friend class PhysicsWorld;
    detail::BuiltShape MakeHull(Vector3 scale) const;
};

}  // namespace engine
