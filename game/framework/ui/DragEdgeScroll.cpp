/*
 * Turns a reported drag position into scrolling. Follow stores the pointer in the view's local
 * space together with the row to keep, and Update reads both every frame, so the list goes on
 * moving while the pointer rests, until Stop clears it. Update derives a signed push from the
 * pointer's depth in an edge band, and Room limits the step that push gives.
 */
#include "game/framework/ui/DragEdgeScroll.h"

#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <limits>

namespace game {

void DragEdgeScroll::Follow(engine::Vector2 screenPoint, const engine::CameraView* camera, engine::RectTransform* row)
{
    const engine::ScrollRect* scroll = scrollRect.Get();
    const engine::RectTransform* view = scroll ? scroll->GetViewRect() : nullptr;
    // Without a view the pointer is cleared, which leaves Update idle.
    pointer = view ? engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint, camera)
                   : std::nullopt;
    keep = row;
}

float DragEdgeScroll::Room(float push, const engine::Rect& view) const
{
    const engine::RectTransform* row = keep.Get();
    const engine::RectTransform* viewRect = scrollRect->GetViewRect();
    // With no row to keep, the limit is the largest float of the push's sign, so the clamp in
    // Update changes nothing.
    if (!row || !viewRect) return push > 0.0f ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    const auto corners = row->GetWorldCorners();
    const float bottom = viewRect->InverseTransformPoint(corners[0]).y;
    const float top = viewRect->InverseTransformPoint(corners[2]).y;
    // Showing rows above moves the content, and the kept row, down; showing rows below moves them up.
    return push > 0.0f ? std::max(0.0f, bottom - view.y) : std::min(0.0f, top - (view.y + view.height));
}

void DragEdgeScroll::Update()
{
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!pointer || !scroll || edge <= 0.0f) return;
    const engine::Rect view = scroll->GetViewBounds();
    if (pointer->x < view.x || pointer->x > view.x + view.width) return;  // beside the list: no scrolling
    const float fromBottom = pointer->y - view.y;
    const float fromTop = view.y + view.height - pointer->y;
    // Faster the deeper into the band, at full speed just past the edge, not at all further off.
    float push = 0.0f;
    // With an edge of 120, a pointer 30 units inside the top gives 1 - 30/120 = 0.75, and one 30
    // units outside gives 1.25, clamped to 1. The top is tested first, so it wins where the two
    // bands overlap.
    if (fromTop < edge && fromTop > -edge)
        push = engine::Mathf::Clamp01(1.0f - fromTop / edge);
    else if (fromBottom < edge && fromBottom > -edge)
        push = -engine::Mathf::Clamp01(1.0f - fromBottom / edge);
    const float travel = scroll->GetContentBounds().height - view.height;
    if (push == 0.0f || travel <= 0.0f) return;
    float units = push * speed * engine::Time::UnscaledDeltaTime();
    const float room = Room(push, view);
    units = push > 0.0f ? std::min(units, room) : std::max(units, room);
    if (units == 0.0f) return;
    scroll->StopMovement();
    // The normalized position runs from 0 to 1 over the whole travel, so a step in units is
    // divided by it.
    scroll->SetVerticalNormalizedPosition(
        engine::Mathf::Clamp01(scroll->GetVerticalNormalizedPosition() + units / travel));
}

}  // namespace game
