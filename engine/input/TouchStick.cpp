/*
 * Turns one pointer's position into a stick deflection, moves the knob to match and publishes a
 * level for two named axes. The level stays set between events, so a finger held still keeps
 * steering.
 */
#include "engine/input/TouchStick.h"

#include "engine/core/Mathf.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The stick deflects at the touch itself, before any drag. Further fingers are ignored until this
// one lifts.
void TouchStick::OnPointerDown(PointerEventData& eventData)
{
    if (pointerId != NoPointer) return;
    pointerId = eventData.pointerId;
    Follow(eventData);
}

void TouchStick::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.pointerId != pointerId) return;
    pointerId = NoPointer;
    value = Vector2::Zero();
    if (RectTransform* knob = thumb.Get()) knob->SetAnchoredPosition(Vector2::Zero());
    Publish();
}

void TouchStick::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;  // the stick moves with the first pixel
}

void TouchStick::OnDrag(PointerEventData& eventData)
{
    if (eventData.pointerId == pointerId) Follow(eventData);
}

void TouchStick::OnEnable()
{
    InputSystem& input = InputSystem::Get();
    input.DeclareName(horizontalAxis);
    input.DeclareName(verticalAxis);
}

// Withdraws this stick's levels instead of publishing zero as a lift does. With the pointer
// forgotten, later events from that finger have no effect.
void TouchStick::OnDisable()
{
    pointerId = NoPointer;
    value = Vector2::Zero();
    if (RectTransform* knob = thumb.Get()) knob->SetAnchoredPosition(Vector2::Zero());
    InputSystem& input = InputSystem::Get();
    if (!horizontalAxis.empty()) input.ClearAxisLevel(horizontalAxis, this);
    if (!verticalAxis.empty()) input.ClearAxisLevel(verticalAxis, this);
}

void TouchStick::Follow(const PointerEventData& eventData)
{
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position,
                                                                                eventData.GetPressEventCamera());
    if (!local) return;
    const float reach = Radius();
    // Measured from the rectangle's centre and limited to the reach: with a reach of 100, a finger
    // 300 to the right gives (100, 0) and a deflection of (1, 0).
    const Vector2 offset = Vector2::ClampMagnitude(*local - rect->GetRect().Center(), reach);
    if (RectTransform* knob = thumb.Get()) knob->SetAnchoredPosition(offset);
    const Vector2 deflection = offset / reach;
    // The knob still moves inside the dead zone. Beyond it the deflection is not rescaled, so the
    // value starts at the dead zone's size, not at 0.
    value = deflection.Magnitude() < deadZone ? Vector2::Zero() : deflection;
    Publish();
}

void TouchStick::Publish()
{
    InputSystem& input = InputSystem::Get();
    if (!horizontalAxis.empty()) input.SetAxisLevel(horizontalAxis, this, value.x);
    if (!verticalAxis.empty()) input.SetAxisLevel(verticalAxis, this, value.y);
}

// Without a set radius, half the shorter side is used: 200x120 gives 60. The final 1 keeps Follow
// from dividing by zero.
float TouchStick::Radius() const
{
    if (radius > 0.0f) return radius;
    const RectTransform* rect = GetRectTransform();
    const float half = rect ? Mathf::Min(rect->GetRect().width, rect->GetRect().height) * 0.5f : 0.0f;
    return half > 0.0f ? half : 1.0f;
}

}  // namespace engine
