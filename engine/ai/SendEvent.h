#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Sends `eventName` (with the arguments the asset sets, up to two) to the trees on `targetObject` (this body
/// when none), to those of `group` only when it is 0 or more. Success; Failure when no tree received it.
class SendEvent : public Action
{
public:
    SharedSceneObject targetObject;
    SharedString eventName;
    SharedInt group = -1;
    SharedAny argument1;
    SharedAny argument2;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::ai
