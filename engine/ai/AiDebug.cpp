/*
 * Joins the dumps of a body's behaviour trees and state machines into one text; a body with
 * neither gives an empty string.
 */
#include "engine/ai/AiDebug.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/StateMachine.h"
#include "engine/core/SceneObject.h"

namespace engine::ai {

std::string DumpAi(const SceneObject& body)
{
    std::string out;
    for (const auto& component : body.GetAllComponents()) {
        // Components of other kinds add nothing.
        if (const auto* tree = dynamic_cast<const BehaviorTree*>(component.get()))
            out += tree->Dump();
        else if (const auto* machine = dynamic_cast<const StateMachine*>(component.get()))
            out += machine->Dump();
    }
    return out;
}

}  // namespace engine::ai
