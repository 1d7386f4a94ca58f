/*
 * Copies the shared mesh's vertices and all its submesh triangles into one collision mesh, and
 * caches it until the mesh changes.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<const CollisionMesh> MeshFilter::GetCollisionMesh() const
{
    if (!sharedMesh || sharedMesh->GetVertexCount() == 0) return nullptr;
    // The id is compared too, as another mesh may have the same version.
    if (collision && collisionOf == sharedMesh->GetId() && collisionVersion == sharedMesh->GetVersion())
        return collision;
    auto made = std::make_shared<CollisionMesh>();
    made->vertices = sharedMesh->GetVertices();
    for (int submesh = 0; submesh < sharedMesh->GetSubMeshCount(); ++submesh)
        for (std::uint32_t index : sharedMesh->GetTriangles(submesh))
            made->triangles.push_back(int(index));
    collision = made;
    collisionOf = sharedMesh->GetId();
    collisionVersion = sharedMesh->GetVersion();
    return collision;
}

}  // namespace engine
