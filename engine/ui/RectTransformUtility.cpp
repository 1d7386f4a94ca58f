/*
 * Links screen points to rects on a plane in the world. A hit test runs as a chain: the screen
 * point becomes a view ray, the ray is cut with the rect's plane, and the hit is taken into local
 * space and compared with the rect's area. When the ray has no hit, the conversions pass on none
 * and the hit test answers false. No state is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

ViewRay RectTransformUtility::ScreenPointToRay(const CameraView* camera, Vector2 screenPoint)
{
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // Overlays: a line through the screen point along +Z, started far behind the screen.
    return {{screenPoint.x, screenPoint.y, -100000.0f}, Vector3::Forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const CameraView* camera, Vector3 world)
{
    // The conversion to Vector2 drops the depth part of the camera's result.
    if (camera) return Vector2(camera->WorldToScreenPoint(world));
    return {world.x, world.y};
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const CameraView* camera)
{
    const ViewRay ray = ScreenPointToRay(camera, screenPoint);
    // Turning the normal with the rect lets a tilted rect be hit on its own surface.
    const Vector3 normal = rect.GetRotation() * Vector3::Back();
    const std::optional<float> distance = IntersectPlane(ray, normal, rect.GetPosition());
    if (!distance) return std::nullopt;
    return ray.GetPoint(*distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const CameraView* camera)
{
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return Vector2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const CameraView* camera)
{
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    // The area is measured from the pivot, like the local point: a rect 200 wide with its pivot in
    // the middle runs from -100 to 100.
    const Rect area = rect.GetRect();
    // Inclusive on every edge, so a pointer on the last pixel column of a full-screen rect still hits it.
    return local->x >= area.XMin() && local->x <= area.XMax() && local->y >= area.YMin() && local->y <= area.YMax();
}

}  // namespace engine
