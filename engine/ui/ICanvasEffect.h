#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/ui/UIDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Triangles of an effect in world space, with one texture and blend.
struct CanvasEffectMesh
{
    UITexture texture;
    bool additive = false;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        texture = {};
        additive = false;
    }
};

/// A component that is not a UI graphic but draws inside a screen-space canvas at its place in the hierarchy, as the
/// graphics do (a particle effect over a reward card, under the card that follows it). Such a canvas asks it for
/// its geometry each time it is batched, and the cameras leave it to the canvas.
class ICanvasEffect
{
public:
    virtual ~ICanvasEffect() = default;
    /// Its triangles this frame; `canvasToWorld` is the canvas's transform (its axes face the viewer).
    virtual void BuildCanvasMesh(const Matrix4x4& canvasToWorld, CanvasEffectMesh& out) = 0;
};

}  // namespace engine
