#pragma once
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

/// Draws the ParticleSystem on the same object as camera-facing quads with its first material (an additive
/// particle material when it has none).
class ParticleSystemRenderer final : public Renderer
{
public:
    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    Unshared<Mesh> mesh;  // generated: each copy makes its own
};

}  // namespace engine
