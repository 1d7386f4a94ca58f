/*
 * Connects an action to the machine that runs it, and holds the registry that creates actions by
 * name.
 */
#include "engine/ai/FsmAction.h"

#include "engine/ai/DestroyOwner.h"
#include "engine/ai/StateMachine.h"

namespace engine::ai {

SceneObject* FsmAction::GetOwner() const { return machine ? machine->GetSceneObject() : nullptr; }

void FsmAction::Finish()
{
    if (machine && !finished) machine->OnActionFinished(*this);
}

RoutineHandle FsmAction::StartRoutine(Routine routine) { return machine->StartRoutine(std::move(routine)); }

TypeRegistry<FsmAction>& FsmActionRegistry::Types()
{
    // Built on first use with the stock actions already in it, so other classes can register even
    // during static initialization.
    static TypeRegistry<FsmAction> types = [] {
        TypeRegistry<FsmAction> stock;
        stock.Register<DestroyOwner>("DestroyOwner");
        return stock;
    }();
    return types;
}

}  // namespace engine::ai
