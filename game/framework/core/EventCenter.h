#pragma once
#include "game/framework/core/CallBack.h"
#include "game/framework/core/Delegate.h"
#include "game/framework/core/EventTypeEnum.h"
#include "game/framework/core/TypeName.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace game {

// A programming error on the bus: a listener of another type than the event's.
class EventCenterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The game's publish-and-subscribe bus. Every listener of one event has one type (CallBack with 0 to 5 arguments);
// a broadcast calls the listeners at once, in the order they were added, taken when it starts.
class EventCenter
{
public:
    template <class... Args>
    static void AddListener(EventTypeEnum event, CallBack<Args...> listener);
    template <class... Args>
    static void RemoveListener(EventTypeEnum event, CallBack<Args...> listener);
    // With no explicit argument types they follow the values given (a string literal counts as std::string).
    template <class... Args, class... Given>
    static void Broadcast(EventTypeEnum event, Given&&... values);

    // Whether the event has an entry (for tests and diagnostics).
    static bool HasEntry(EventTypeEnum event);

private:
    struct ListenerList
    {
        virtual ~ListenerList() = default;
        std::type_index type = typeid(void);
        std::string typeName;
        virtual bool Empty() const = 0;
    };
    template <class... Args>
    struct TypedList final : ListenerList
    {
        Delegate<Args...> targets;
        bool Empty() const override { return targets.Empty(); }
    };
    // An entry exists from the first subscription until the last listener goes; it may hold no list.
    static std::map<EventTypeEnum, std::unique_ptr<ListenerList>>& Table();

    template <class T>
    using Normalized = std::conditional_t<std::is_convertible_v<T, const char*>, std::string, std::decay_t<T>>;
    template <class... Args>
    static void BroadcastTyped(EventTypeEnum event, const Args&... values);
    static std::string Format(const char* pattern, EventTypeEnum event, const std::string& a = {},
                              const std::string& b = {});
};

template <class... Args>
void EventCenter::AddListener(EventTypeEnum event, CallBack<Args...> listener)
{
    auto& table = Table();
    auto& entry = table[event];
    const std::type_index type = typeid(CallBack<Args...>);
    if (entry && entry->type != type)
        throw EventCenterError(
            Format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", event,
                   entry->typeName, FullTypeName(typeid(CallBack<Args...>))));
    if (!entry) {
        auto list = std::make_unique<TypedList<Args...>>();
        list->type = type;
        list->typeName = FullTypeName(typeid(CallBack<Args...>));
        entry = std::move(list);
    }
    static_cast<TypedList<Args...>&>(*entry).targets.Add(std::move(listener));
}

template <class... Args>
void EventCenter::RemoveListener(EventTypeEnum event, CallBack<Args...> listener)
{
    auto& table = Table();
    const auto found = table.find(event);
    if (found == table.end()) throw EventCenterError(Format("移除监听错误：没有事件码{0}", event));
    if (!found->second || found->second->Empty())
        throw EventCenterError(Format("移除监听错误：事件{0}没有对应的委托", event));
    if (found->second->type != std::type_index(typeid(CallBack<Args...>)))
        throw EventCenterError(
            Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}", event,
                   found->second->typeName, FullTypeName(typeid(CallBack<Args...>))));
    auto& targets = static_cast<TypedList<Args...>&>(*found->second).targets;
    targets.Remove(listener);
    if (targets.Empty()) table.erase(found);
}

template <class... Args, class... Given>
void EventCenter::Broadcast(EventTypeEnum event, Given&&... values)
{
    if constexpr (sizeof...(Args) == 0 && sizeof...(Given) > 0)
        BroadcastTyped<Normalized<Given>...>(event, Normalized<Given>(std::forward<Given>(values))...);
    else
        BroadcastTyped<Args...>(event, Args(std::forward<Given>(values))...);
}

template <class... Args>
void EventCenter::BroadcastTyped(EventTypeEnum event, const Args&... values)
{
    auto& table = Table();
    const auto found = table.find(event);
    if (found == table.end()) return;
    if (!found->second || found->second->type != std::type_index(typeid(CallBack<Args...>)))
        throw EventCenterError(Format("广播事件错误：事件{0}对应委托具有不同的类型", event));
    // Fixed at the start: listeners added or removed meanwhile count from the next broadcast.
    static_cast<TypedList<Args...>&>(*found->second).targets.Invoke(values...);
}

}  // namespace game
