/*
 * Left clicks and calls from code both pass through Press, whose check guards onClick.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Press()
{
    // When inactive, disabled or not interactable, the press is dropped silently.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
