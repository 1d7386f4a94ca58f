#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace text {
class GlyphAtlas;
}
class Canvas;
class Material;  // the renderer's; the UI only passes it through
class Texture;

enum class RenderMode
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace
};

/// What a batch samples. White: no texture (multiply the vertex colour by white). Texture: an RGBA texture.
/// GlyphPage: page `glyphPage` of a glyph atlas, one alpha byte per pixel (colour = vertex colour, alpha = vertex
/// alpha times the page's value).
struct UITexture
{
    enum class Kind
    {
        White,
        Texture,
        GlyphPage
    };
    Kind kind = Kind::White;
    const Texture* texture = nullptr;
    const text::GlyphAtlas* atlas = nullptr;
    int glyphPage = -1;

    friend bool operator==(const UITexture&, const UITexture&) = default;
};

/// How a batch uses the stencil buffer, for Mask components. Batches inside n masks are drawn where the stencil
/// equals n. A mask first draws its graphic with PushMask (where the stencil equals stencilRef, increment it),
/// then its children with stencilRef + 1, then the same geometry again with PopMask (decrement it back).
enum class UIStencilOp
{
    Keep,
    PushMask,
    PopMask
};

/// A run of triangles drawn with one texture, material, clip and stencil state.
struct UIDrawBatch
{
    UITexture texture;
    const Material* material = nullptr;  // none: the default UI material (vertex colour times texture)
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    Rect clipRect;       // canvas space; fragments outside it are not drawn (RectMask2D)
    int stencilRef = 0;  // 0 with Keep: no stencil test
    UIStencilOp stencilOp = UIStencilOp::Keep;
    bool colorWrite = true;  // false for a mask that hides its own graphic
    bool additive = false;   // adds its colour times its alpha (an effect's glow) instead of blending over
};

/// Everything one canvas draws this frame, back to front: triangles of canvas-space vertices (x, y in canvas units,
/// y up) in batches. canvasToWorld takes canvas space to world space; for an overlay canvas world space is the
/// screen in pixels from the bottom-left corner (draw with an orthographic projection of the screen), otherwise
/// draw with the camera (ScreenSpaceCamera) or the scene's cameras (WorldSpace).
struct UIDrawList
{
    Ref<Canvas> canvas;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::optional<CameraView> camera;  // the canvas's camera, when it has one
    int sortingOrder = 0;
    Matrix4x4 canvasToWorld = Matrix4x4::Identity();
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawBatch> batches;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
