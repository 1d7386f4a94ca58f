/*
 * Flips an on/off value on a left click and fades the checkmark to match. Clicks and setters go
 * through Set, where the group may override the new value before the fade and the callback run.
 * The group lists a toggle only while it is enabled, but the toggle remembers its group when
 * disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::GetGroup() const { return group.Get(); }

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
    group = newGroup;
    // Registered before notifying, so the group already lists this toggle when the others, turning
    // off, look for one that is on.
    if (newGroup && IsActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn && IsActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* joined = group.Get()) joined->RegisterToggle(*this);
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    if (ToggleGroup* joined = group.Get()) joined->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (isOn == value) return;
    // Stored before the group is asked: toggles that NotifyToggleOn turns off come back through
    // Set, and must find this one on to stay off themselves.
    isOn = value;
    if (ToggleGroup* joined = group.Get(); joined && joined->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // In a group that may not be empty, the last toggle on stays on.
        if (isOn || (!joined->AnyTogglesOn() && !joined->allowSwitchOff)) {
            isOn = true;
            joined->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (Graphic* check = graphic.Get()) check->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

}  // namespace engine
