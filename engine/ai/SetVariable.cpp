/*
 * Writes a value through a variable binding and turns both ways this can fail into a logged
 * Failure.
 */
#include "engine/ai/SetVariable.h"

#include "engine/core/Log.h"

namespace engine::ai {

void SetVariable::DeclareFields(FieldList& fields)
{
    fields.Add("variable", variable);
    fields.Add("value", value);
}

TaskStatus SetVariable::OnUpdate()
{
    // The binding itself is needed here, not its value: a field holding only a constant has no
    // variable and gives null.
    SharedVariable* target = variable.GetVariable();
    if (!target) {
        Log::Error("SetVariable '" + GetFriendlyName() + "': 'variable' is not bound to a variable; nothing set.");
        return TaskStatus::Failure;
    }
    // SetValue does the type check and returns false on a mismatch.
    if (!target->SetValue(value.Value())) {
        Log::Error("SetVariable '" + GetFriendlyName() + "': variable '" + target->GetName() + "' is " +
                   std::string(ToString(target->GetType())) + ", the value is " +
                   std::string(ToString(TypeOf(value.Value()))) + "; nothing set.");
        return TaskStatus::Failure;
    }
    return TaskStatus::Success;
}

}  // namespace engine::ai
