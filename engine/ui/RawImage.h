#pragma once
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine {

/// Draws a texture as it is (no sprite, no slicing): a loaded image, or a camera's render target.
class RawImage : public Graphic
{
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    UITexture GetMainTexture() const override;
    /// Sizes the rect to the texture's pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    bool IsMeshStale() const override;
    void RememberBuiltState() override;

private:
    const Texture* builtTexture = nullptr;
    Rect builtUV;
};

}  // namespace engine
