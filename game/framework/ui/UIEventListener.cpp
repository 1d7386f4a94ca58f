/*
 * Turns the engine's pointer callbacks into delegates: the handlers drop the event data and pass
 * on the scene object they sit on, so one function can serve several elements.
 */
#include "game/framework/ui/UIEventListener.h"

#include "engine/core/SceneObject.h"

namespace game {

UIEventListener* UIEventListener::GET(engine::SceneObject* element)
{
    // Reusing the listener keeps the handlers already bound to this element.
    if (auto* listener = element->GetComponent<UIEventListener>()) return listener;
    return element->AddComponent<UIEventListener>();
}

void UIEventListener::OnPointerClick(engine::PointerEventData&) { OnClick.Invoke(GetSceneObject()); }
void UIEventListener::OnPointerEnter(engine::PointerEventData&) { OnMouseEnter.Invoke(GetSceneObject()); }
void UIEventListener::OnPointerExit(engine::PointerEventData&) { OnMouseExit.Invoke(GetSceneObject()); }
void UIEventListener::OnPointerDown(engine::PointerEventData&) { OnMouseDown.Invoke(GetSceneObject()); }
void UIEventListener::OnPointerUp(engine::PointerEventData&) { OnMouseUp.Invoke(GetSceneObject()); }

}  // namespace game
