/*
 * Carries a tween through delay, start, loops and completion, handing each position within a loop
 * to the virtual Render. UpdateRoot drives a free tween by frame deltas, while GotoNested puts a
 * nested one at a given local time, in either direction. Time is kept as finished loops plus a
 * position in the current one. Callbacks may kill the tween, so `killed` is tested again after
 * calls that can run them.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

namespace engine::detail {

void TweenCore::UpdateRoot(float scaledDelta, float unscaledDelta)
{
    if (killed) return;
    if (!IsTargetAlive()) {
        MarkKilled(false);
        return;
    }
    if (!playing || complete) return;
    double delta = ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (!delayComplete) {
        elapsedDelay += delta;
        if (elapsedDelay < delay) return;
        // Time beyond the delay is carried into the first step: with a delay of 0.5 and 0.52
        // elapsed, the tween starts 0.02 in.
        delta = elapsedDelay - delay;
        delayComplete = true;
    }
    // Saved before DoStartup sets `started`. The first frame goes on even with a zero delta, so
    // that the start value is applied.
    const bool firstFrame = !started;
    if (firstFrame) {
        DoStartup();
        if (killed) return;
    }
    // At time scale 0 nothing moves, so neither the value nor OnUpdate is worth a call.
    if (delta <= 0.0 && !firstFrame) return;
    AdvanceTo(CurrentTime() + delta);
    FinishIfComplete();
}

void TweenCore::GotoNested(double local)
{
    if (killed) return;
    if (!IsTargetAlive()) {
        MarkKilled(false);
        return;
    }
    if (!started) {
        // The timeline has not reached this tween yet, so its start value must not be read.
        if (local < 0.0) return;
        DoStartup();
        if (killed) return;
    }
    local = std::clamp(local, 0.0, FullDuration());
    const double current = CurrentTime();
    // Equal times count as forward, so a first call at 0 still renders. A completed tween is not
    // advanced again, which keeps OnComplete from repeating.
    if (local >= current) {
        if (!complete) AdvanceTo(local);
    } else {
        GoBackTo(local);
    }
}

// Unlike GoBackTo, this sends no OnUpdate.
void TweenCore::RewindNested()
{
    if (!started || killed) return;
    position = 0.0;
    completedLoops = 0;
    complete = false;
    RewindValues();
}

void TweenCore::Kill(bool completeFirst)
{
    if (killed) return;
    if (completeFirst && loops >= 0) {
        Complete();
        if (killed) return;  // auto-kill after completing already ran OnKill
    }
    MarkKilled(true);
}

void TweenCore::Complete()
{
    if (killed || loops < 0) return;
    if (!IsTargetAlive()) {
        MarkKilled(false);
        return;
    }
    delayComplete = true;
    if (!started) {
        DoStartup();
        if (killed) return;
    }
    if (complete) return;
    // Passes through every remaining loop, so OnStepComplete runs for each.
    AdvanceTo(FullDuration());
    FinishIfComplete();
}

void TweenCore::Restart(bool includeDelay)
{
    if (killed) return;
    if (!IsTargetAlive()) {
        MarkKilled(false);
        return;
    }
    position = 0.0;
    completedLoops = 0;
    complete = false;
    playing = true;
    elapsedDelay = 0.0;
    delayComplete = !includeDelay || delay <= 0.0;
    // `started` stays set, so a restart keeps the first start values and does not repeat OnStart.
    if (started) RewindValues();
}

void TweenCore::MarkKilled(bool notify)
{
    if (killed) return;
    // Set before the hooks run, so a Kill from inside them returns at once and OnKill runs once.
    killed = true;
    OnKilled();
    if (notify) Notify(&TweenCallbacks::onKill, "OnKill");
}

double TweenCore::FullDuration() const
{
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * double(loops);
}

double TweenCore::CurrentTime() const
{
    // On completion `position` may stay at the loop's end, and the sum below would count that loop
    // twice: two loops of 1 second would give 3.
    if (complete) return FullDuration();
    return double(completedLoops) * duration + position;
}

TweenCallbacks& TweenCore::Callbacks()
{
    if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
    return *callbacks;
}

// Stops exceptions here, so a failing callback does not break off the update that called it.
void TweenCore::Invoke(const std::function<void()>& callback, const char* name)
{
    try {
        callback();
    } catch (const std::exception& error) {
        LogCallbackFailure(name, error.what());
    } catch (...) {
        LogCallbackFailure(name, "unknown exception");
    }
}

void TweenCore::Notify(std::function<void()> TweenCallbacks::*slot, const char* name)
{
    if (!callbacks || !(callbacks.get()->*slot)) return;
    // Moved out so that the callback can replace itself without destroying the function being run.
    // Afterwards it goes back, unless a new one was set.
    std::function<void()> running = std::move(callbacks.get()->*slot);
    callbacks.get()->*slot = nullptr;
    Invoke(running, name);
    if (!(callbacks.get()->*slot)) callbacks.get()->*slot = std::move(running);
}

void TweenCore::LogCallbackFailure(const char* name, const char* what) const
{
    const Object* target = owner.Get();
    const SceneObject* object = dynamic_cast<const SceneObject*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target)) object = component->GetSceneObject();
    const std::string where = object ? " of '" + object->GetPath() + "'" : std::string();
    Log::Error(std::string("Exception in tween ") + name + where + ": " + what);
}

float TweenCore::EasedProgress(double loopPosition, int loopIndex) const
{
    const bool backward = IsBackwardLoop(loopIndex);
    float t = backward ? 0.0f : 1.0f;
    // Backward loops count down: 0.5 into a 2-second loop gives 1.5 / 2 = 0.75. A zero duration
    // keeps the end value chosen above.
    if (duration > 0.0) t = float((backward ? duration - loopPosition : loopPosition) / duration);
    if (easeCurve) return easeCurve->Evaluate(t);
    return EvaluateEase(ease, t, easeShape);
}

void TweenCore::DoStartup()
{
    // Set first, so a Complete called from OnStart does not start the tween again.
    started = true;
    Startup();
    Notify(&TweenCallbacks::onStart, "OnStart");
}

// With 3 loops of 1 second, going from 0.5 to 2.25 renders the ends of loops 0 and 1, then 0.25 in
// loop 2. That sends one OnUpdate and two OnStepComplete.
void TweenCore::AdvanceTo(double target)
{
    int steps = 0;
    if (duration <= 0.0) {
        AdvanceZeroLength(steps);
    } else {
        for (;;) {
            const double loopEnd = double(completedLoops + 1) * duration;
            if (target < loopEnd) {
                position = target - double(completedLoops) * duration;
                Render(position, completedLoops);
                break;
            }
            // Renders the exact end, so a long frame cannot skip a loop's last value.
            Render(duration, completedLoops);
            if (killed) return;
            ++completedLoops;
            ++steps;
            if (loops >= 0 && completedLoops >= loops) {
                position = duration;
                complete = true;
                break;
            }
            position = 0.0;
            OnLoopBegin();
            if (killed) return;
        }
    }
    if (killed || !callbacks) return;
    Notify(&TweenCallbacks::onUpdate, "OnUpdate");
    for (int i = 0; i < steps && !killed; ++i)
        Notify(&TweenCallbacks::onStepComplete, "OnStepComplete");
    // Tested again because an OnStepComplete callback may have restarted the tween.
    if (complete && !killed) Notify(&TweenCallbacks::onComplete, "OnComplete");
}

void TweenCore::AdvanceZeroLength(int& steps)
{
    // Every remaining loop ends at once; an endless one ends one loop per frame.
    position = 0.0;
    do {
        Render(0.0, completedLoops);
        if (killed) return;
        ++completedLoops;
        ++steps;
        if (loops >= 0 && completedLoops >= loops) {
            complete = true;
            return;
        }
        OnLoopBegin();
        if (killed) return;
    } while (loops >= 0);
}

void TweenCore::GoBackTo(double local)
{
    complete = false;
    if (local <= 0.0 || duration <= 0.0) {
        position = 0.0;
        completedLoops = 0;
        RewindValues();
    } else {
        // At 1.25 in 3 loops of 1 second, this gives loop 1 and position 0.25. The cap keeps the
        // index on an existing loop.
        completedLoops = std::min(int(local / duration), std::max(loops - 1, 0));
        position = local - double(completedLoops) * duration;
        Render(position, completedLoops);
    }
    if (!killed) Notify(&TweenCallbacks::onUpdate, "OnUpdate");
}

// Called on the root paths only; a nested tween stays alive after completing, so its sequence can
// move it back.
void TweenCore::FinishIfComplete()
{
    if (complete && !killed && autoKill) MarkKilled(true);
}

}  // namespace engine::detail
