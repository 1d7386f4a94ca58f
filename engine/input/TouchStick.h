#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <string>

namespace engine {

class RectTransform;

/// An on-screen stick. A finger pressed on it and dragged sets two named axes from its offset to the centre of
/// the stick's rect: -1..1, right and up positive, full at `radius`. Letting go, or hiding the stick, returns
/// both to 0. The thumb, when set, follows the finger within the radius (a centred child of the stick).
class TouchStick : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IInitializePotentialDragHandler,
                   public IDragHandler
{
public:
    std::string horizontalAxis = "Horizontal";  // empty for none
    std::string verticalAxis = "Vertical";
    float radius = 0.0f;    // in the rect's units; 0 for half the rect's smaller side
    float deadZone = 0.1f;  // shorter deflections (as a share of the radius) read as 0
    Ref<RectTransform> thumb;

    Vector2 GetValue() const { return value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int NoPointer = -1000;

    void Follow(const PointerEventData& eventData);
    void Publish();
    float Radius() const;

    int pointerId = NoPointer;  // the finger steering it; others are ignored
    Vector2 value;
};

}  // namespace engine
