#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/data/EquipEnum.h"

namespace engine {
class SceneObject;
}

namespace game {

// The drop target of a body slot or bag cell: the kind of equipment the slot accepts, or the kind a bag cell holds
// (None when empty). A drop hands the move to the dragged cell's Draggable.
class Droppable : public engine::Behaviour, public engine::IDropHandler
{
public:
    ::game::EquipEnum EquipEnum = ::game::EquipEnum::None;

    void OnDrop(engine::PointerEventData& eventData) override;
    // Drops `card` here without a pointer, as if it had been dragged from the cell that holds it.
    void SimulationDrag(engine::SceneObject* card);
};

}  // namespace game
