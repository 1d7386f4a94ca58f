/*
 * Routes a pointer drop and a pointerless request into one call, CheckAndExecute on the Draggable
 * holding the card, with this object as target, so both obey the same move rules.
 */
#include "game/menus/arsenal/Droppable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "game/menus/arsenal/Draggable.h"

namespace game {

void Droppable::OnDrop(engine::PointerEventData& eventData)
{
    engine::SceneObject* dragged = eventData.pointerDrag.Get();
    Draggable* source = dragged ? dragged->GetComponent<Draggable>() : nullptr;
    if (!source) return;
    engine::Log::Info("拖拽结束，Drop交换物体：target:" + dragged->GetTag() + " this:" + GetSceneObject()->GetTag());
    source->CheckAndExecute(GetSceneObject());
}

void Droppable::SimulationDrag(engine::SceneObject* card)
{
    // The Draggable sits on the card's parent, not on the card; a null or unparented card does
    // nothing.
    engine::Transform* holder = card ? card->GetTransform()->GetParent() : nullptr;
    if (Draggable* source = holder ? holder->GetSceneObject()->GetComponent<Draggable>() : nullptr)
        source->CheckAndExecute(GetSceneObject());
}

}  // namespace game
