/*
 * Decides whether a screen point may reach the graphics under a mask by testing it against the
 * mask's rect, and lets every point through when there is no rect.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const
{
    const RectTransform* rect = GetRectTransform();
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect) return true;
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera);
    if (!local) return false;
    const Rect area = rect->GetRect();
    // Padding shrinks the accepted area: from 0 to 100 with x = 10 and z = 20, local x must lie in
    // 10 to 80, borders included.
    return local->x >= area.XMin() + padding.x && local->x <= area.XMax() - padding.z &&
           local->y >= area.YMin() + padding.y && local->y <= area.YMax() - padding.w;
}

}  // namespace engine
