#pragma once
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks a control invokes (a button's click, a slider's new value). Listeners run in the order
/// they were added; one added twice runs twice. A listener may add or remove listeners while it runs: the change
/// counts from the next Invoke. What a listener throws reaches the caller of Invoke.
///
/// Listeners added while a template or scene is built are the designer's: a copy of a live control keeps them
/// (write them with Refs, not pointers, so that a copy's listener reaches the copy's objects). Listeners added at
/// run time belong to the one control and are not copied.
template <class... Args>
class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : lastId(other.lastId)
    {
        for (const Entry& entry : other.listeners)
            if (entry.designed) listeners.push_back(entry);
    }
    UIEvent& operator=(const UIEvent&) = delete;

    /// Returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener)
    {
        const std::uint64_t id = ++lastId;
        const Engine* engine = Engine::TryCurrent();
        listeners.push_back({id, std::move(listener), engine && engine->IsBuilding()});
        return id;
    }
    void RemoveListener(std::uint64_t id)
    {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int GetListenerCount() const { return int(listeners.size()); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners;
        for (const Entry& entry : snapshot)
            if (entry.listener) entry.listener(args...);
    }

private:
    struct Entry
    {
        std::uint64_t id;
        Listener listener;
        bool designed;  // added while a template or scene was built
    };
    std::vector<Entry> listeners;
    std::uint64_t lastId = 0;
};

}  // namespace engine
