#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A selectable that invokes onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks it from code, as a click would (nothing while not interactable).
    void Press();
};

}  // namespace engine
