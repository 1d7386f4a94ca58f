#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CameraView.h"

#include <optional>

namespace engine {

class RectTransform;

/// Conversions between screen points and rects. A none camera means an overlay canvas, whose world space is the
/// screen in pixels.
class RectTransformUtility
{
public:
    /// The point on the rect's plane under the screen point, in world space; none when the view ray misses the
    /// plane.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const CameraView* camera);
    /// The same point in the rect's local space (the pivot at the origin).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const CameraView* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const CameraView* camera);
    static Vector2 WorldToScreenPoint(const CameraView* camera, Vector3 world);
    static ViewRay ScreenPointToRay(const CameraView* camera, Vector2 screenPoint);
};

}  // namespace engine
