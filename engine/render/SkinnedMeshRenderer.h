#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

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

}  // namespace engine
