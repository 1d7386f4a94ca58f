#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

/// Sends an event to the handlers of one object, or to the first object up the hierarchy that has one.
class ExecuteEvents
{
public:
    /// Whether `component` may receive events now: an enabled behaviour on an active object.
    static bool ShouldSendTo(const Component& component)
    {
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        return behaviour ? behaviour->IsActiveAndEnabled() : component.GetSceneObject()->IsActiveInHierarchy();
    }

    template <class Handler>
    static bool CanHandle(const SceneObject* target)
    {
        if (!target) return false;
        for (const auto& component : target->GetAllComponents())
            if (dynamic_cast<Handler*>(component.get()) && ShouldSendTo(*component)) return true;
        return false;
    }

    /// Calls `call(handler)` on every handler of `target`; true when there was one. What a handler throws is
    /// logged with the object's name and the others still run.
    template <class Handler, class Call>
    static bool Execute(SceneObject* target, Call&& call)
    {
        if (!target) return false;
        std::vector<Component*> receivers;
        for (const auto& component : target->GetAllComponents())
            if (dynamic_cast<Handler*>(component.get()) && ShouldSendTo(*component))
                receivers.push_back(component.get());
        for (Component* receiver : receivers) {
            auto* handler = dynamic_cast<Handler*>(receiver);
            Engine::Current().SafeCall(*receiver, "a UI event handler", [&] { call(*handler); });
        }
        return !receivers.empty();
    }

    /// The first object at or above `start` with a handler; none when there is none.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* start)
    {
        for (SceneObject* at = start; at;) {
            if (CanHandle<Handler>(at)) return at;
            Transform* parent = at->GetTransform()->GetParent();
            at = parent ? parent->GetSceneObject() : nullptr;
        }
        return nullptr;
    }

    /// Executes on the first object at or above `start` that has a handler, and returns it.
    template <class Handler, class Call>
    static SceneObject* ExecuteHierarchy(SceneObject* start, Call&& call)
    {
        SceneObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace engine
