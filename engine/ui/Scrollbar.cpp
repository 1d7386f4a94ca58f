/*
 * Keeps a value in 0..1 and shows it by setting the handle's anchors within its parent, the track.
 * Presses and drags turn a pointer position into a value and pass it to Set, which clamps it,
 * redraws the handle and notifies listeners if the visible value changed. The stored value stays
 * unrounded; GetValue applies the steps on reading.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Scrollbar::GetValue() const
{
    // With 5 steps, 0.3 becomes Round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) return Mathf::Round(value * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return value;
}

void Scrollbar::SetSize(float newSize)
{
    size = Mathf::Clamp01(newSize);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    numberOfSteps = steps;
    Set(value, true);
    // Set returns early here, as both of its readings already use the new step count, so the
    // handle is redrawn separately.
    UpdateVisuals();
}

void Scrollbar::Set(float newValue, bool sendCallback)
{
    const float previous = GetValue();
    value = Mathf::Clamp01(newValue);
    // Compares rounded values: with 5 steps, going from 0.26 to 0.3 is stored but stays silent, as
    // both read 0.25.
    if (previous == GetValue()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(GetValue());
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    // The handle travels over what its own size leaves free. Value 0.25 at size 0.2 gives 0.2, so
    // the handle spans 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = Mathf::Clamp01(GetValue()) * (1.0f - size);
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    if (Reversed()) {
        min[axis] = 1.0f - movement - size;
        max[axis] = 1.0f - movement;
    } else {
        min[axis] = movement;
        max[axis] = movement + size;
    }
    handle->SetAnchors(min, max);
}

RectTransform* Scrollbar::Track() const
{
    RectTransform* handle = handleRect.Get();
    return handle ? dynamic_cast<RectTransform*>(handle->GetParent()) : nullptr;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData)
{
    RectTransform* track = Track();
    if (!track) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, eventData.position, eventData.GetPressEventCamera());
    if (!local) return;
    const int axis = Axis();
    const Rect area = track->GetRect();
    // dragOffset is where the handle was gripped, from its centre.
    const float length = area.Size()[axis] * size;
    const float handleMin = (*local)[axis] - dragOffset[axis] - length * 0.5f;
    const float remaining = area.Size()[axis] - length;
    // A handle that fills the track has no travel to divide by.
    if (remaining <= 0.0f) return;
    // On a track of 0..200 with size 0.2, a centred grip at 120 puts the handle's low edge at 100,
    // and 100 / 160 gives 0.625.
    const float normalized = Mathf::Clamp01((handleMin - area.Min()[axis]) / remaining);
    SetValue(Reversed() ? 1.0f - normalized : normalized);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect.Get();
    if (!handle || !IsInteractable()) return;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                           eventData.GetEnterEventCamera()))
        return;
    // A press on the track pages one handle's length towards the pointer.
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *handle, eventData.position, eventData.GetPressEventCamera());
    if (!local) return;
    const int axis = Axis();
    const float side = (*local)[axis] < 0.0f ? -1.0f : 1.0f;
    // Adds to the unrounded value, so pages smaller than a step still add up over several presses.
    // A size of zero would not move at all, hence the 0.1.
    SetValue(value + (Reversed() ? -side : side) * (size > 0.0f ? size : 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    dragOffset = Vector2::Zero();
    RectTransform* handle = handleRect.Get();
    // Uses the press position, since the pointer may have moved by now. A press outside the handle
    // leaves the offset at zero, which centres the handle on the pointer.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition,
                                                                     eventData.GetEnterEventCamera()))
        if (const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.pressPosition, eventData.GetPressEventCamera()))
            dragOffset = *local - handle->GetRect().Center();
}

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() { UpdateVisuals(); }

}  // namespace engine
