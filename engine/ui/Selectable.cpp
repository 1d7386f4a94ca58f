/*
 * Turns pointer events, selection and interactability into one visual state for a control. The
 * event handlers record flags and call EvaluateAndTransition, which derives the state through
 * GetCurrentSelectionState and passes it to DoStateTransition for tinting or sprite swapping.
 * Update polls for changes that raise no event. The last applied state is remembered, so repeated
 * evaluations do not restart a fade, and OnDisable clears the flags so that the next OnEnable
 * starts afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*GetSceneObject()); }

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

Selectable::SelectionState Selectable::GetCurrentSelectionState() const
{
    // The order of the tests is the priority: a control that is pressed, selected and hovered at
    // once shows Pressed, and falls back to Selected on release.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    if (EventSystem* system = EventSystem::GetCurrent()) system->SetSelectedGameObject(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable() && eventData.GetEventSystem())
        eventData.GetEventSystem()->SetSelectedGameObject(GetSceneObject());
    // Set even when the control is not interactable; the Disabled test comes first, so the press
    // stays invisible until interaction is allowed again.
    pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // Releasing another button must not end a press held with the left one.
    if (eventData.button != PointerButton::Left) return;
    pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    EventSystem* system = EventSystem::GetCurrent();
    // Selection may have moved while this was disabled, and OnDisable cleared the flag, so it is
    // read back from the event system.
    hasSelection = system && system->GetCurrentSelectedGameObject() == GetSceneObject();
    EvaluateAndTransition(true);
}

void Selectable::Update()
{
    // Canvas groups and the interactable field can change at any time; pick that up here.
    if (GetCurrentSelectionState() != shownState) EvaluateAndTransition();
}

void Selectable::OnDisable()
{
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    // Called directly, because EvaluateAndTransition does nothing on an inactive component and the
    // Normal look must be restored without a fade.
    DoStateTransition(SelectionState::Normal, true);
    shownOnce = false;
}

void Selectable::EvaluateAndTransition(bool instant)
{
    // While inactive, the handlers still update their flags, but nothing is shown until OnEnable
    // evaluates again.
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = GetCurrentSelectionState();
    // An instant request always goes through, even for the state already shown, so that OnEnable
    // can apply the look without a fade.
    if (shownOnce && state == shownState && !instant) return;
    shownState = state;
    shownOnce = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (transition == Transition::ColorTint) {
        Color tint = colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        }
        graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        // Sprite swapping needs an Image; with another kind of graphic the state changes without a
        // visible effect.
        if (Image* image = dynamic_cast<Image*>(graphic)) {
            switch (state) {
            case SelectionState::Normal:
                // SpriteState has no normal entry; clearing the override ends the swap.
                image->overrideSprite = nullptr;
                break;
            case SelectionState::Highlighted:
                image->overrideSprite = spriteState.highlightedSprite;
                break;
            case SelectionState::Pressed:
                image->overrideSprite = spriteState.pressedSprite;
                break;
            case SelectionState::Selected:
                image->overrideSprite = spriteState.selectedSprite;
                break;
            case SelectionState::Disabled:
                image->overrideSprite = spriteState.disabledSprite;
                break;
            }
        }
    }
}

}  // namespace engine
