/*
 * Draws the mesh held by the MeshFilter on the same object, looked up anew on each call, and
 * builds ready-made primitive objects from a filter, a renderer and a shared material. Without a
 * filter or mesh there are no bounds and no draws.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::optional<Bounds> MeshRenderer::GetBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->GetVertexCount() == 0) return std::nullopt;
    return TransformBounds(filter->sharedMesh->GetBounds(), GetTransform()->GetLocalToWorldMatrix());
}

void MeshRenderer::Collect(const RenderView& /*view*/, std::vector<DrawItem>& out)
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    AddMeshDraws(*filter->sharedMesh, GetTransform()->GetLocalToWorldMatrix(), out);
}

SceneObject* CreatePrimitive(PrimitiveType type)
{
    // Indexed by the enum value, so the order must follow PrimitiveType.
    static const char* const Names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    SceneObject* object = SceneObject::Create(Names[int(type)]);
    object->AddComponent<MeshFilter>()->sharedMesh = GetPrimitiveMesh(type);
    // One instance serves all primitives: changing its colour through one object recolours the
    // others.
    static const std::shared_ptr<Material> defaultMaterial = [] {
        auto material = std::make_shared<Material>("Standard");
        material->SetName("Default-Material");
        return material;
    }();
    object->AddComponent<MeshRenderer>()->sharedMaterials = {defaultMaterial};
    return object;
}

}  // namespace engine
