#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

std::optional<Bounds> SkinnedMeshRenderer::GetBounds() const
{
    if (!sharedMesh || sharedMesh->GetVertexCount() == 0) return std::nullopt;
    return TransformBounds(sharedMesh->GetBounds(), GetTransform()->GetLocalToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(const RenderView& /*view*/, std::vector<DrawItem>& out)
{
    if (sharedMesh) AddMeshDraws(*sharedMesh, GetTransform()->GetLocalToWorldMatrix(), out);
}

}  // namespace engine
