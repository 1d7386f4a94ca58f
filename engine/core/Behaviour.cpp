/*
 * Gives a behaviour its routines, timed calls and named messages, mostly by handing work to the
 * current engine. Timed calls are coroutines run by the same scheduler as ordinary routines, and
 * are told apart by a flag on their entries. The routine list and the message handlers sit in a
 * block allocated on first use, so code that just reads them must cope with its absence.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

Behaviour::~Behaviour()
{
    // Asks with TryCurrent because the engine may already be gone when a behaviour is destroyed;
    // without routines it is not asked at all.
    if (!Routines().empty())
        if (Engine* engine = Engine::TryCurrent()) engine->GetRoutines().StopAll(*this);
}

Behaviour::Extras& Behaviour::GetExtras()
{
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
}

const std::vector<detail::RoutineEntry*>& Behaviour::Routines() const
{
    // One shared empty list, so a reference can be returned without allocating the extras.
    static const std::vector<detail::RoutineEntry*> none;
    return extras ? extras->routines : none;
}

void Behaviour::SetEnabled(bool value)
{
    if (enabled == value) return;
    // Set before the engine is told, so code reacting to the change sees the new state.
    enabled = value;
    Engine::Current().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return enabled && GetSceneObject() && GetSceneObject()->IsActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    // Needs an attached scene object. Its activity alone decides; a disabled behaviour on an
    // active object can still start routines.
    if (!GetSceneObject()->IsActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + GetSceneObject()->GetPath() + "' is inactive.");
        return {};
    }
    return Engine::Current().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    if (handle.IsValid()) Engine::Current().GetRoutines().Stop(*this, handle);
}

void Behaviour::StopAllRoutines() { Engine::Current().GetRoutines().StopAll(*this, true); }

namespace {
// The call is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the wait suspends.
Routine DelayedCall(float delay, std::function<void()> call)
{
    co_await WaitForSeconds(delay);
    call();
}

// Waits until scaled time reaches `until`.
struct WaitForScaledTime : detail::WaitSetter
{
    explicit WaitForScaledTime(double at) : until(at) {}
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait.kind = WaitKind::Seconds;
        h.promise().wait.until = until;
    }
    double until;
};

// Each call is due one period after the previous call was due, not after the frame that ran it, so that long
// frames do not stretch the period.
Routine RepeatedCall(float delay, float rate, std::function<void()> call)
{
    // Started at 10 with delay 1 and rate 0.5, calls are due at 11, 11.5 and 12. If the second
    // runs late at 11.7, the third is still due at 12.
    double due = detail::CurrentScaledTime() + delay;
    co_await WaitForScaledTime(due);
    for (;;) {
        call();
        // Tested after the call, so a rate of zero or less means one call; otherwise the due time
        // would not advance.
        if (rate <= 0.0f) co_return;
        due += rate;
        co_await WaitForScaledTime(due);
    }
}
}  // namespace

void Behaviour::Invoke(float delay, std::function<void()> call)
{
    Engine::Current().GetRoutines().Start(*this, DelayedCall(delay, std::move(call)), true);
}

void Behaviour::InvokeRepeating(float delay, float rate, std::function<void()> call)
{
    Engine::Current().GetRoutines().Start(*this, RepeatedCall(delay, rate, std::move(call)), true);
}

void Behaviour::CancelInvoke() { Engine::Current().GetRoutines().StopInvokes(*this); }

bool Behaviour::IsInvoking() const
{
    for (const detail::RoutineEntry* entry : Routines())
        if (entry->keepWhenInactive && !entry->finished) return true;
    return false;
}

// Names may repeat: ReceiveMessage runs each match in order of registration.
void Behaviour::RegisterMessage(std::string name, MessageHandler handler)
{
    GetExtras().messageHandlers.emplace_back(std::move(name), std::move(handler));
}

bool Behaviour::ReceiveMessage(std::string_view name, const MessageArg& arg)
{
    if (!extras) return false;
    const auto& messageHandlers = extras->messageHandlers;
    bool received = false;
    // Uses an index and rereads the size, since a handler may grow the list; a handler added under
    // the same name during the loop runs in this pass too.
    for (std::size_t i = 0; i < messageHandlers.size(); ++i) {
        if (messageHandlers[i].first != name) continue;
        received = true;
        // Copies: a handler may register more and move the list.
        const std::string callback = messageHandlers[i].first;
        const MessageHandler handler = messageHandlers[i].second;
        Engine::Current().SafeCall(*this, callback.c_str(), [&] { handler(arg); });
    }
    return received;
}

}  // namespace engine
