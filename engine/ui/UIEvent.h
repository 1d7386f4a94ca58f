#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks a control invokes (a button's click, a slider's new value). Listeners run in the order
/// they were added; one added twice runs twice. A listener may add or remove listeners while it runs: the change
/// counts from the next Invoke. What a listener throws reaches the caller of Invoke.
template <class... Args>
class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener)
    {
        const std::uint64_t id = ++lastId;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(std::uint64_t id)
    {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int GetListenerCount() const { return int(listeners.size()); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners;
        for (const auto& [id, listener] : snapshot)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> listeners;
    std::uint64_t lastId = 0;
};

}  // namespace engine
