#pragma once
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

/// A sprite drawn as a quad in the object's XY plane, sized by the sprite's pixels per unit around its pivot,
/// alpha blended; seen from either side.
class SpriteRenderer final : public Renderer
{
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer() = default;
    /// The sprite and settings; the copy builds its own quad and sprite material.
    SpriteRenderer(const SpriteRenderer& other);

    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    void Rebuild();

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> ownMaterial;  // the sprite's texture on the default sprite material
};

}  // namespace engine
