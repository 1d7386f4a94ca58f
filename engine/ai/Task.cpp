/*
 * Forwards a task's requests to the tree component that owns it.
 */
#include "engine/ai/Task.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/SceneObject.h"

namespace engine::ai {

SceneObject* Task::GetSceneObject() const { return behavior ? behavior->GetSceneObject() : nullptr; }

Transform* Task::GetTransform() const { return behavior ? behavior->GetTransform() : nullptr; }

SceneObject* Task::GetDefaultSceneObject(SceneObject* candidate) const
{
    return candidate ? candidate : GetSceneObject();
}

// Needs `behavior`, which the runner sets after constructing the task, so a task's constructor
// must not start routines.
RoutineHandle Task::StartRoutine(Routine routine) { return behavior->StartRoutine(std::move(routine)); }

void Task::StopRoutine(RoutineHandle handle) { behavior->StopRoutine(handle); }

}  // namespace engine::ai
