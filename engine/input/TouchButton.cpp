/*
 * Turns pointer presses on a UI element into a held named button and key. The list of pointers
 * decides: the first one down calls Hold, the last one up calls LetGo.
 */
#include "engine/input/TouchButton.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventData.h"

#include <algorithm>

namespace engine {

// The old name must be released before it is replaced, since LetGo reads the current one. A
// disabled button's name is declared later by OnEnable.
void TouchButton::SetButtonName(std::string name)
{
    const bool held = IsPressed();
    if (held) LetGo();
    buttonName = std::move(name);
    if (IsActiveAndEnabled()) InputSystem::Get().DeclareName(buttonName);
    if (held) Hold();
}

void TouchButton::SetKey(KeyCode newKey)
{
    const bool held = IsPressed();
    if (held) LetGo();
    key = newKey;
    if (held) Hold();
}

void TouchButton::OnPointerDown(PointerEventData& eventData)
{
    if (std::find(pointers.begin(), pointers.end(), eventData.pointerId) != pointers.end()) return;
    pointers.push_back(eventData.pointerId);
    if (pointers.size() == 1) Hold();
}

// If fingers 1 and 2 are down, lifting 1 changes nothing and lifting 2 lets go. Pointers not in
// the list are ignored, such as those cleared by OnDisable.
void TouchButton::OnPointerUp(PointerEventData& eventData)
{
    const auto found = std::find(pointers.begin(), pointers.end(), eventData.pointerId);
    if (found == pointers.end()) return;
    pointers.erase(found);
    if (pointers.empty()) LetGo();
}

void TouchButton::OnEnable() { InputSystem::Get().DeclareName(buttonName); }

void TouchButton::OnDisable()
{
    // The finger's release would go to a disabled component and be lost; let go now.
    if (IsPressed()) LetGo();
    pointers.clear();
}

void TouchButton::Hold()
{
    InputSystem& input = InputSystem::Get();
    if (!buttonName.empty()) input.PressButton(buttonName);
    input.PressKey(key);
}

void TouchButton::LetGo()
{
    InputSystem& input = InputSystem::Get();
    if (!buttonName.empty()) input.ReleaseButton(buttonName);
    input.ReleaseKey(key);
}

}  // namespace engine
