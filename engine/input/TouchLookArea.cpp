/*
 * Feeds the drags of one pointer into two named axes as per-frame movement. The first pointer down
 * takes the area and keeps it until it lifts or the area is disabled.
 */
#include "engine/input/TouchLookArea.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

namespace engine {

void TouchLookArea::OnPointerDown(PointerEventData& eventData)
{
    // A second finger is not queued: after the first lifts, it must press again to steer.
    if (pointerId == NoPointer) pointerId = eventData.pointerId;
}

void TouchLookArea::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.pointerId == pointerId) pointerId = NoPointer;
}

void TouchLookArea::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;  // a slow look must not lose its first pixels
}

void TouchLookArea::OnDrag(PointerEventData& eventData)
{
    if (eventData.pointerId != pointerId) return;
    // Dividing by the canvas scale turns pixels into canvas units: 30 pixels at scale 2 and
    // sensitivity 0.1 add 1.5.
    const Vector2 turn = eventData.delta * (sensitivity / CanvasScale());
    InputSystem& input = InputSystem::Get();
    if (!horizontalAxis.empty()) input.AddAxisDelta(horizontalAxis, turn.x);
    if (!verticalAxis.empty()) input.AddAxisDelta(verticalAxis, turn.y);
}

void TouchLookArea::OnEnable()
{
    InputSystem& input = InputSystem::Get();
    input.DeclareName(horizontalAxis);
    input.DeclareName(verticalAxis);
}

void TouchLookArea::OnDisable() { pointerId = NoPointer; }

// Falls back to 1 without a canvas or with a scale that is not positive, so OnDrag can divide by
// it.
float TouchLookArea::CanvasScale() const
{
    Canvas* canvas = FindCanvasOf(*GetSceneObject());
    Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
    const float scale = root ? root->GetScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace engine
