#pragma once
#include "engine/input/KeyCode.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace engine {

/// An on-screen button. While a finger (or the mouse) holds it down, it holds its named button and its key, so
/// the game cannot tell it from the key. Its touch area is the graphic of its own object (or of a child), which
/// follows wherever the object is moved. Hiding or disabling it lets go.
/// Keep it out of a look area's children: a drag there would be taken by the look area and end the press.
class TouchButton : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler
{
public:
    std::string buttonName;       // e.g. "Fire1"; empty for none
    KeyCode key = KeyCode::None;  // e.g. Z; None for none

    /// Rebinding while held moves the hold to the new binding.
    void SetButtonName(std::string name);
    void SetKey(KeyCode newKey);
    bool IsPressed() const { return !pointers.empty(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hold();
    void LetGo();

    std::vector<int> pointers;  // every finger on it; held while any is
};

}  // namespace engine
