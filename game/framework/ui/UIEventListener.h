#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/core/Delegate.h"

namespace engine {
class SceneObject;
}

namespace game {

// Binds a panel's buttons and touch areas: added on demand to an element, it forwards pointer click, enter,
// exit, down and up to handlers that receive the element.
class UIEventListener : public engine::Behaviour,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler
{
public:
    using UIEventProxy = CallBack<engine::SceneObject*>;

    Delegate<engine::SceneObject*> OnClick;
    Delegate<engine::SceneObject*> OnMouseEnter;
    Delegate<engine::SceneObject*> OnMouseExit;
    Delegate<engine::SceneObject*> OnMouseDown;
    Delegate<engine::SceneObject*> OnMouseUp;

    // The element's listener, added when it has none.
    static UIEventListener* GET(engine::SceneObject* element);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void DesOnClickEvent() { OnClick.Clear(); }
};

}  // namespace game
