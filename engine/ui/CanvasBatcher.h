#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/ui/ICanvasEffect.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Material;
class SceneObject;
struct UIDrawList;

/// Fills a canvas's draw list: walks its hierarchy in draw order, applies canvas-group alpha, clip rects and
/// masks, and merges neighbouring graphics with the same texture and state into one batch.
class CanvasBatcher
{
public:
    static void Build(Canvas& canvas);
    /// Every enabled graphic that `canvas` draws itself (not those of nested canvases with their own sorting or
    /// raycaster), in draw order.
    static void CollectGraphics(Canvas& canvas, bool stopAtRaycasters, std::vector<Graphic*>& out);

private:
    struct State
    {
        float alpha = 1.0f;
        std::optional<Rect> clip;
        int stencil = 0;
    };

    CanvasBatcher(Canvas& canvas, UIDrawList& list);
    void Visit(SceneObject& object, State state, bool isRoot);
    void Emit(Graphic& graphic, const State& state, int stencilOp, bool colorWrite);
    /// Effects draw only in screen-space canvases; in world space the cameras draw them.
    void EmitEffect(ICanvasEffect& effect, const State& state);
    // Adds `count` indices from `indexStart` to the last batch when it draws alike, else starts a batch.
    void AddBatch(const UITexture& texture, const Material* material, bool additive, std::uint32_t indexStart,
                  std::uint32_t count, const std::optional<Rect>& clip, int stencil, UIStencilOp op, bool colorWrite);
    Rect CanvasRectOf(const SceneObject& object) const;

    Canvas& canvas;
    UIDrawList& list;
    Matrix4x4 worldToCanvas;
    int depth = 0;
    CanvasEffectMesh effectMesh;
};

}  // namespace engine
