#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

namespace game {

// A listener of the event bus: a method bound to an object (or a free function, or a callable with an explicit
// identity). Two listeners are equal when they name the same method on the same object, so a component can remove
// the listener it added by naming it again.
template <class... Args>
class CallBack
{
public:
    CallBack() = default;

    template <class T>
    CallBack(T* target, void (T::*method)(Args...))
        : invoke([target, method](Args... args) { (target->*method)(args...); }), object(target)
    {
        static_assert(sizeof(method) <= sizeof(MethodKey), "member function pointer too large");
        std::memcpy(key.data(), &method, sizeof(method));
    }

    CallBack(void (*function)(Args...)) : invoke(function), object(reinterpret_cast<const void*>(function)) {}

    // A callable (a lambda) named by `owner` and `tag`: equal to another with the same owner and tag.
    template <class F>
    requires std::is_invocable_v<F, Args...>
    static CallBack Of(const void* owner, int tag, F callable)
    {
        CallBack made;
        made.invoke = std::move(callable);
        made.object = owner;
        std::memcpy(made.key.data(), &tag, sizeof(tag));
        made.key.back() = 1;  // never equal to a method pointer with the same bytes
        return made;
    }

    void operator()(Args... args) const { invoke(args...); }
    explicit operator bool() const { return bool(invoke); }

    friend bool operator==(const CallBack& a, const CallBack& b) { return a.object == b.object && a.key == b.key; }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*) + 1>;
    std::function<void(Args...)> invoke;
    const void* object = nullptr;
    MethodKey key{};
};

}  // namespace game
