#pragma once
#include "engine/core/Component.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

/// Holds the mesh that the object's MeshRenderer draws, and offers its triangles to a mesh collider on the object.
class MeshFilter final : public Component, public CollisionMeshSource
{
public:
    std::shared_ptr<Mesh> sharedMesh;

    /// The triangles of every submesh of `sharedMesh`, made again only after the mesh changed; none without a mesh.
    std::shared_ptr<const CollisionMesh> GetCollisionMesh() const override;

private:
    mutable std::shared_ptr<const CollisionMesh> collision;
    mutable std::uint64_t collisionOf = 0, collisionVersion = 0;
};

}  // namespace engine
