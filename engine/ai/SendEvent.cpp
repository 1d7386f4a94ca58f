/*
 * Delivers one named event to the behaviour trees found on a scene object, filtered by group, and
 * reports whether at least one got it.
 */
#include "engine/ai/SendEvent.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"

#include <array>

namespace engine::ai {

void SendEvent::DeclareFields(FieldList& fields)
{
    fields.Add("targetObject", targetObject);
    fields.Add("eventName", eventName);
    fields.Add("group", group);
    fields.Add("argument1", argument1);
    fields.Add("argument2", argument2);
}

TaskStatus SendEvent::OnUpdate()
{
    SceneObject* target = GetDefaultSceneObject(targetObject.Get());
    const std::array<VariableValue, 2> values = {argument1.Value(), argument2.Value()};
    // The count follows the highest argument set. With argument2 alone it is still 2, and
    // argument1 goes out as its default value, false.
    const std::size_t count = argument2.IsSet() ? 2 : argument1.IsSet() ? 1 : 0;
    bool sent = false;
    for (BehaviorTree* tree : target->GetComponents<BehaviorTree>()) {
        // A negative group, such as the default -1, switches the filter off.
        if (group.Value() >= 0 && tree->GetGroup() != group.Value()) continue;
        tree->SendEvent(eventName.Value(), EventArgs(values.data(), count));
        sent = true;
    }
    if (!sent)
        Log::Error("SendEvent '" + GetFriendlyName() + "': '" + target->GetName() + "' has no tree to receive '" +
                   eventName.Value() + "'.");
    return sent ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace engine::ai
