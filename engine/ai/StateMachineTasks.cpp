/*
 * Lets nodes of a behaviour tree control state machines on a body. Both tasks find their machine
 * through FindStateMachine, on the given object or on the tree's own body, and finish in the tick
 * they start, never returning Running.
 */
#include "engine/ai/StateMachineTasks.h"

#include "engine/ai/StateMachine.h"
#include "engine/core/Log.h"

namespace engine::ai {

// `target` must not be null. Names are compared exactly, and the first match wins when two
// machines share one.
StateMachine* FindStateMachine(SceneObject* target, std::string_view machineName, const Task& task)
{
    for (StateMachine* machine : target->GetComponents<StateMachine>())
        if (machineName.empty() || machine->GetMachineName() == machineName) return machine;
    Log::Error(task.GetTypeName() + " '" + task.GetFriendlyName() + "': '" + target->GetPath() +
               "' has no state machine" + (machineName.empty() ? "" : " '" + std::string(machineName) + "'") + ".");
    return nullptr;
}

void StartStateMachine::DeclareFields(FieldList& fields)
{
    fields.Add("targetObject", targetObject);
    fields.Add("machineName", machineName);
    fields.Add("restart", restart);
}

TaskStatus StartStateMachine::OnUpdate()
{
    StateMachine* machine = FindStateMachine(GetDefaultSceneObject(targetObject.Get()), machineName.Value(), *this);
    if (!machine) return TaskStatus::Failure;
    if (restart.Value()) machine->StopMachine();
    machine->StartMachine();
    // StartMachine returns nothing, so the outcome is read from the machine: one that has no
    // current state after the call counts as a failure.
    return machine->IsRunning() ? TaskStatus::Success : TaskStatus::Failure;
}

void SendStateMachineEvent::DeclareFields(FieldList& fields)
{
    fields.Add("targetObject", targetObject);
    fields.Add("machineName", machineName);
    fields.Add("eventName", eventName);
}

TaskStatus SendStateMachineEvent::OnUpdate()
{
    StateMachine* machine = FindStateMachine(GetDefaultSceneObject(targetObject.Get()), machineName.Value(), *this);
    if (!machine || !machine->IsRunning()) return TaskStatus::Failure;
    machine->SendEvent(eventName.Value());
    // Success means that the event was sent; SendEvent does not report whether a transition took
    // it.
    return TaskStatus::Success;
}

}  // namespace engine::ai
