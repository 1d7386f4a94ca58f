#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class Graphic;
class Image;

/// Base of the controls: an interactable flag (also switched off by canvas groups above), and a transition that
/// shows the state (normal, highlighted, pressed, selected, disabled) by tinting or swapping the sprite of the
/// target graphic. Pressing it makes it the event system's selected object.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,
        SpriteSwap
    };
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };
    struct ColorBlock
    {
        Color normalColor = Color::White();
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;  // seconds, unscaled
    };
    struct SpriteState
    {
        std::shared_ptr<Sprite> highlightedSprite;
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> selectedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    /// Read every frame: switching it shows the disabled state from the next frame on.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic the transition acts on; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;

    Selectable() = default;
    /// The designer fields; a copy starts unpressed and unhovered.
    Selectable(const Selectable& other)
        : UIBehaviour(other), interactable(other.interactable), transition(other.transition), colors(other.colors),
          spriteState(other.spriteState), targetGraphic(other.targetGraphic)
    {}

    /// interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    Image* GetImage() const;
    SelectionState GetCurrentSelectionState() const;
    /// Makes this the selected object of the current event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// Shows `state`; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    bool IsPointerDown() const { return pointerDown; }

private:
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    SelectionState shownState = SelectionState::Normal;
    bool shownOnce = false;
};

}  // namespace engine
