#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
struct RoutineEntry;
}

enum class WaitKind
{
    None,
    Seconds,      // scaled time: stalls while the time scale is 0
    Realtime,     // unscaled real time
    Until,        // predicate true
    While,        // predicate false
    NextFrame,    // the next frame, after Update
    EndOfFrame,   // after rendering, this frame
    FixedUpdate,  // after the next fixed step's physics
    Child         // another routine has finished
};

struct WaitState
{
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
};

/// A timed routine: a C++20 coroutine started with Behaviour::StartRoutine. Inside, co_await one of the waits below
/// or another Routine (which runs as a child; the parent resumes when it ends).
class Routine
{
public:
    struct promise_type
    {
        WaitState wait;
        std::exception_ptr error;
        detail::RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    struct ChildAwaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(handle, {})}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

/// Identifies a started routine for StopRoutine; stays valid (and harmless) after the routine ends.
struct RoutineHandle
{
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
// Set by the awaiters below; the scheduler files the routine by it when the coroutine suspends.
struct WaitSetter
{
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
double CurrentScaledTime();
double CurrentRealtime();
}  // namespace detail

struct WaitForSeconds : detail::WaitSetter
{
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait.kind = WaitKind::Seconds;
        h.promise().wait.until = detail::CurrentScaledTime() + seconds;
    }
    float seconds;
};

struct WaitForSecondsRealtime : detail::WaitSetter
{
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait.kind = WaitKind::Realtime;
        h.promise().wait.until = detail::CurrentRealtime() + seconds;
    }
    float seconds;
};

namespace detail {
// GCC 12 destroys a temporary that owns resources twice when it is made inside a co_await operand (a lambda that
// captures a shared_ptr or a string, a by-value argument). The waits refuse such conditions at compile time: capture
// by reference or `this`, or name the condition first (`auto ready = [=] {...}; co_await WaitUntil(ready);`).
template <class F>
constexpr bool SafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
struct OwnedCondition
{};
}  // namespace detail

struct WaitUntil : detail::WaitSetter
{
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& condition) : predicate(std::forward<F>(condition))
    {
        static_assert(detail::SafeInCoAwait<F>, "name the condition before co_await, or capture only references");
    }
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait.kind = WaitKind::Until;
        h.promise().wait.predicate = std::move(predicate);
    }
    std::function<bool()> predicate;

protected:
    // For awaiters built on this one: the condition is made inside their constructor, not in the co_await operand.
    WaitUntil(detail::OwnedCondition, std::function<bool()> condition) : predicate(std::move(condition)) {}
};

struct WaitWhile : detail::WaitSetter
{
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitWhile(F&& condition) : predicate(std::forward<F>(condition))
    {
        static_assert(detail::SafeInCoAwait<F>, "name the condition before co_await, or capture only references");
    }
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait.kind = WaitKind::While;
        h.promise().wait.predicate = std::move(predicate);
    }
    std::function<bool()> predicate;
};

struct NextFrame : detail::WaitSetter
{
    void await_suspend(Routine::Handle h) const { h.promise().wait.kind = WaitKind::NextFrame; }
};

struct WaitForEndOfFrame : detail::WaitSetter
{
    void await_suspend(Routine::Handle h) const { h.promise().wait.kind = WaitKind::EndOfFrame; }
};

struct WaitForFixedUpdate : detail::WaitSetter
{
    void await_suspend(Routine::Handle h) const { h.promise().wait.kind = WaitKind::FixedUpdate; }
};

}  // namespace engine
