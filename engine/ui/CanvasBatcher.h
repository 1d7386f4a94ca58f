#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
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
    Rect CanvasRectOf(const SceneObject& object) const;

    Canvas& canvas;
    UIDrawList& list;
    Matrix4x4 worldToCanvas;
    int depth = 0;
};

}  // namespace engine
