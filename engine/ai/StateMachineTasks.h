#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

class StateMachine;

/// The machine called `machineName` on `targetObject` (this body when none); the first machine there when the
/// name is empty. None, with an error line naming `task`, when there is none.
StateMachine* FindStateMachine(SceneObject* target, std::string_view machineName, const Task& task);

/// The trees' bridge to a body's state machines: starts one (again from its start state with `restart`).
/// Success, or Failure when the machine is not there.
class StartStateMachine : public Action
{
public:
    SharedSceneObject targetObject;
    SharedString machineName;
    SharedBool restart = false;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

/// Sends `eventName` to a state machine of `targetObject` (a skill state's event). Success, or Failure when the
/// machine is not there or not running.
class SendStateMachineEvent : public Action
{
public:
    SharedSceneObject targetObject;
    SharedString machineName;
    SharedString eventName;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::ai
