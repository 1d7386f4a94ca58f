#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer final : public Renderer
{
public:
    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
};

/// A renderer with its own mesh and a bone list, as skinned characters carry them. Bodies here animate as
/// transform parts, so the mesh is drawn rigidly with the object; the bones are kept for code that walks them.
class SkinnedMeshRenderer final : public Renderer
{
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
};

class SceneObject;

/// An object named after the primitive with a MeshFilter and a MeshRenderer drawing it with the default lit
/// material (no collider: physics adds its own).
SceneObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
