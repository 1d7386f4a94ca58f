/*
 * Latches an event between updates: OnStart subscribes, Receive sets the flag and stores the
 * arguments, OnUpdate reports the flag, and OnBehaviorComplete unsubscribes and clears it.
 */
#include "engine/ai/HasReceivedEvent.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"

namespace engine::ai {

void HasReceivedEvent::DeclareFields(FieldList& fields)
{
    fields.Add("eventName", eventName);
    fields.Add("storedValue1", storedValue1);
    fields.Add("storedValue2", storedValue2);
}

void HasReceivedEvent::OnStart()
{
    // The handler outlives the node's end, so a restart must not register a second one.
    if (handlerId != 0) return;
    handlerId = GetBehavior().RegisterEvent(eventName.Value(), [this](EventArgs args) { Receive(args); });
}

TaskStatus HasReceivedEvent::OnUpdate() { return received ? TaskStatus::Success : TaskStatus::Failure; }

void HasReceivedEvent::OnEnd()
{
    // A node that ends in another status keeps a latched event for its next start.
    if (GetStatus() == TaskStatus::Success) received = false;
}

void HasReceivedEvent::OnBehaviorComplete()
{
    if (handlerId != 0) GetBehavior().UnregisterEvent(handlerId);
    handlerId = 0;
    received = false;
}

void HasReceivedEvent::Receive(EventArgs args)
{
    received = true;
    SharedAny* stores[] = {&storedValue1, &storedValue2};
    // Arguments beyond the second are ignored, and a store without an argument keeps its old
    // value.
    for (std::size_t i = 0; i < args.size() && i < 2; ++i) {
        if (!stores[i]->IsBound()) continue;
        if (!stores[i]->SetValue(args[i]))
            Log::Error("HasReceivedEvent '" + GetFriendlyName() + "': argument " + std::to_string(i + 1) + " of '" +
                       eventName.Value() + "' does not fit variable '" + stores[i]->GetVariable()->GetName() + "'.");
    }
}

}  // namespace engine::ai
