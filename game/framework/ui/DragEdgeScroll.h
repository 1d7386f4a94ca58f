#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScrollRect.h"

#include <optional>

namespace engine {
class CameraView;
class RectTransform;
struct Rect;
}  // namespace engine

namespace game {

// Scrolls a vertical list while something dragged over it is held near its top or bottom edge, so that a drag can
// reach rows out of view. The drag source reports the pointer while it drags and stops it when the drag ends.
class DragEdgeScroll : public engine::Behaviour
{
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float edge = 120.0f;   // the band along each edge, in the view's units
    float speed = 900.0f;  // units a second at the very edge

    // The pointer, in screen pixels, as the drag last reported it. A drag that started on a row of the list names
    // that row as `keep`: the list stops before it would scroll out of view, since the list reuses rows it hides.
    void Follow(engine::Vector2 screenPoint, const engine::CameraView* camera, engine::RectTransform* keep = nullptr);
    void Stop()
    {
        pointer.reset();
        keep = nullptr;
    }
    bool IsFollowing() const { return pointer.has_value(); }

protected:
    void Update() override;

private:
    // How far the list may move, signed as `push`: up to the edge of the view for the kept row.
    float Room(float push, const engine::Rect& view) const;

    std::optional<engine::Vector2> pointer;  // in the view's local space
    engine::Ref<engine::RectTransform> keep;
};

}  // namespace game
