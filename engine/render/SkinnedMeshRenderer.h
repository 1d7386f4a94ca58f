#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Unshared.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A renderer with its own mesh and a bone list. A skinned mesh (weights for every vertex, a bind pose for every
/// bone) is deformed on the CPU into this renderer's own copy, by linear blend of its bones' poses relative to the
/// renderer, whenever one of them moved; a mesh without weights is drawn rigidly with the object.
class SkinnedMeshRenderer final : public Renderer
{
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

    /// What is drawn, in this renderer's space: the deformed copy for a skinned mesh, else the shared mesh.
    const Mesh* GetDrawnMesh() const;

private:
    struct Watched
    {
        const Transform* transform;
        std::uint32_t version;
    };

    bool CanSkin() const;
    void CopyMesh() const;
    bool PosesChanged() const;
    void Deform() const;

    // The deformed copy and what it was made from; mutable because bounds are asked of a const renderer.
    mutable Unshared<Mesh> deformed;
    mutable const Mesh* copiedFrom = nullptr;
    mutable std::uint64_t copiedVersion = 0;
    mutable std::size_t copiedBones = 0;
    mutable bool skinnable = false;
    mutable std::vector<Watched> watched;  // this renderer's transform, then each bone's
    mutable std::vector<Matrix4x4> skinMatrices;
};

}  // namespace engine
