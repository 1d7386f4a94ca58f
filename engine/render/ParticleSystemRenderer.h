#pragma once
#include "engine/render/Renderer.h"
#include "engine/ui/ICanvasEffect.h"

#include <memory>

namespace engine {

class Material;

/// Draws the ParticleSystem on the same object as camera-facing quads with its first material (an additive
/// particle material when it has none). Under a screen-space canvas the canvas draws it instead, facing the
/// screen, in the canvas's order: over the graphics before it, under those after it.
class ParticleSystemRenderer final : public Renderer, public ICanvasEffect
{
public:
    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
    void BuildCanvasMesh(const Matrix4x4& canvasToWorld, CanvasEffectMesh& out) override;

private:
    struct Quad
    {
        Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right as seen
        Color color;
    };
    const Material& DrawMaterial();
    // The quads of the live particles facing a viewer whose right and up are given.
    template <class Visit>
    void ForEachQuad(Vector3 right, Vector3 up, Visit&& visit) const;

    Unshared<Mesh> mesh;  // generated: each copy makes its own
};

}  // namespace engine
