#pragma once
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

class SceneObject;

/// An object named after the primitive with a MeshFilter and a MeshRenderer drawing it with the default lit
/// material (no collider: physics adds its own).
SceneObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
