/*
 * Keeps a clamped value in a range, shows it through the anchors of a fill and a handle, and
 * changes it by pointer. Presses and drags go through UpdateDrag, which turns the pointer position
 * into a 0..1 ratio along the track and ends in Set. Set is where the value is stored, the visuals
 * refreshed and listeners told, and it does nothing when the clamped value is unchanged. The range
 * and whole-number setters therefore refresh the visuals themselves.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetMinValue(float newValue)
{
    minValue = newValue;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float newValue)
{
    maxValue = newValue;
    Set(value, true);
    // Needed even when Set changes nothing: with value 5, raising the maximum from 10 to 20 keeps
    // the value but moves the handle from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool newValue)
{
    wholeNumbers = newValue;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction newValue)
{
    direction = newValue;
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const
{
    // An empty range has no ratio; the value is shown at the start.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(minValue, maxValue, normalized)); }

float Slider::ClampValue(float input) const
{
    float clamped = Mathf::Clamp(input, minValue, maxValue);
    if (wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float newValue, bool sendCallback)
{
    const float clamped = ClampValue(newValue);
    // Also stops the recursion when a listener sets the same value again.
    if (value == clamped) return;
    value = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float normalized = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->GetSceneObject()->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A filled image keeps its rect and shows the value by its amount alone.
            image->fillAmount = normalized;
        } else {
            Vector2 min = Vector2::Zero();
            Vector2 max = Vector2::One();
            // At 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed.
            if (Reversed())
                min[axis] = 1.0f - normalized;
            else
                max[axis] = normalized;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max = Vector2::One();
        // Equal anchors pin the handle to one point on the axis, while it stretches with the track
        // across it.
        min[axis] = max[axis] = Reversed() ? 1.0f - normalized : normalized;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    // The track is the handle's parent, or else the fill's.
    RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.Get()) track = dynamic_cast<RectTransform*>(handle->GetParent());
    if (!track)
        if (RectTransform* fill = fillRect.Get()) track = dynamic_cast<RectTransform*>(fill->GetParent());
    if (!track) return;
    const Rect area = track->GetRect();
    const int axis = Axis();
    // A track without length would make the division below meaningless.
    if (area.Size()[axis] <= 0.0f) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, eventData.position, eventData.GetPressEventCamera());
    if (!local) return;
    // Measured from the track's corner: on a track from -100 to 100, a pointer at 50 with no
    // offset gives 150 / 200 = 0.75.
    const Vector2 cursor = *local - dragOffset - area.Position();
    const float normalized = Mathf::Clamp01(cursor[axis] / area.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - normalized : normalized);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    // Checked before the base call, so a rejected press neither selects the slider nor marks it
    // pressed.
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    Selectable::OnPointerDown(eventData);
    // Clears the grip of an earlier press, which would otherwise shift a jump to the pointer.
    dragOffset = Vector2::Zero();
    // Pressing on the handle keeps the grip point under the pointer instead of jumping.
    if (RectTransform* handle = handleRect.Get();
        handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                                     eventData.GetEnterEventCamera())) {
        if (const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.position, eventData.GetPressEventCamera()))
            dragOffset = *local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData)
{
    // Checked on each drag event, so a slider disabled in mid-drag stops following.
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.button != PointerButton::Left) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings a value set outside the range back into it without telling listeners.
    Set(value, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() { UpdateVisuals(); }

}  // namespace engine
