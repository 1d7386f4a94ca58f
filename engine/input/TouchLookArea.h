#pragma once
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <string>

namespace engine {

/// An on-screen area for looking around. Dragging a finger over it adds the drag to two named axes for that frame
/// ("Mouse X", "Mouse Y": right and up positive), in canvas units times `sensitivity`, so a swipe across the
/// screen turns the view alike on every screen size. One finger steers it at a time.
class TouchLookArea : public UIBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IInitializePotentialDragHandler,
                      public IDragHandler
{
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;  // axis units per canvas unit dragged

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int NoPointer = -1000;

    float CanvasScale() const;

    int pointerId = NoPointer;
};

}  // namespace engine
