/*
 * The handle holds only a weak pointer; each call locks it and does nothing when the tween is gone
 * or killed. Settings are written straight into the core, which reads them as it runs. Delay,
 * loops and speed are refused with an error line in states where they can no longer change.
 * Control calls go through LockRoot, which also refuses tweens nested in a sequence. Setters
 * return the same handle even when the change was ignored, so chains keep working.
 */
#include "engine/tween/Tween.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <string>

namespace engine {

// The shorter overloads fill in the missing shape values from the ease's defaults and end in the
// three-argument one.
Tween& Tween::SetEase(Ease ease) { return SetEase(ease, DefaultEaseShape(ease).overshootOrAmplitude); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude)
{
    return SetEase(ease, overshootOrAmplitude, DefaultEaseShape(ease).period);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    if (auto tween = Lock()) {
        // Resolved at once, so a later change of the manager's default does not reach this tween.
        if (ease == Ease::Unset) ease = tween->IsSequence() ? Ease::Linear : TweenManager::Current().defaultEase;
        tween->ease = ease;
        tween->easeShape = {overshootOrAmplitude, period};
        // EasedProgress prefers a curve over a named ease, so an old curve would hide the new
        // setting.
        tween->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    // Stores its own copy, so the caller's curve need not outlive the call.
    if (auto tween = Lock()) tween->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    auto tween = Lock();
    if (!tween) return *this;
    if (tween->IsNested() || tween->started) {
        Log::Error("A tween's delay is set before it starts and outside a sequence; the change is ignored.");
        return *this;
    }
    // Zero and negative delays become 0. The flag must follow the delay, because UpdateRoot looks
    // only at the flag to decide whether to wait.
    tween->delay = seconds > 0.0f ? seconds : 0.0;
    tween->delayComplete = tween->delay <= 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops) { return SetLoops(loops, TweenManager::Current().defaultLoopType); }

Tween& Tween::SetLoops(int loops, LoopType type)
{
    auto tween = Lock();
    if (!tween) return *this;
    if (tween->IsNested()) {
        Log::Error("A tween's loops are set before it is added to a sequence; the change is ignored.");
        return *this;
    }
    // -5 becomes -1 and 0 becomes 1, so the core can treat any negative count as endless and
    // otherwise rely on at least one loop.
    tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    tween->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto tween = Lock()) tween->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale)
{
    if (auto tween = Lock()) tween->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased)
{
    auto tween = Lock();
    if (!tween) return *this;
    if (tween->IsNested() || tween->started || tween->IsSequence()) {
        Log::Error("Only a single tween that has not started can be speed-based; the change is ignored.");
        return *this;
    }
    tween->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    // FinishIfComplete reads this right after the tween completes, so it has to be set before
    // then.
    if (auto tween = Lock()) tween->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) { return SetTarget(TweenTargetId(target), target); }

Tween& Tween::SetTarget(const void* id, const Object* owner)
{
    if (auto tween = Lock()) {
        tween->targetId = id;
        tween->owner = Ref<Object>(const_cast<Object*>(owner));
        // Keeps a tween that never had an owner apart from one whose owner has since been
        // destroyed.
        tween->ownerBound = owner != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    // Callbacks() creates the storage on first use; AdvanceTo skips its notifications for a tween
    // without any.
    if (auto tween = Lock()) tween->Callbacks().onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto tween = Lock()) tween->Callbacks().onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (auto tween = Lock()) tween->Callbacks().onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto tween = Lock()) tween->Callbacks().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (auto tween = Lock()) tween->Callbacks().onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (auto tween = LockRoot("kill")) tween->Kill(complete);
}

void Tween::Pause()
{
    // Position and elapsed delay stay as they are, so Play goes on from the same point. A paused
    // tween is still killed when its target dies.
    if (auto tween = LockRoot("pause")) tween->playing = false;
}

void Tween::Play()
{
    // Does not revive a completed tween, which UpdateRoot skips; that takes Restart.
    if (auto tween = LockRoot("play")) tween->playing = true;
}

void Tween::Restart(bool includeDelay)
{
    if (auto tween = LockRoot("restart")) tween->Restart(includeDelay);
}

void Tween::Complete()
{
    if (auto tween = LockRoot("complete")) tween->Complete();
}

bool Tween::IsActive() const
{
    const auto tween = Lock();
    // The core notices a dead target only when it is next driven, so the handle checks for itself.
    return tween && tween->IsTargetAlive();
}

bool Tween::IsPlaying() const
{
    const auto tween = Lock();
    return tween && tween->IsTargetAlive() && tween->IsPlaying();
}

bool Tween::IsComplete() const
{
    const auto tween = Lock();
    return tween && tween->complete;
}

float Tween::GetDuration(bool includeLoops) const
{
    const auto tween = Lock();
    if (!tween) return 0.0f;
    return float(includeLoops ? tween->FullDuration() : tween->duration);
}

// A killed core can still be held elsewhere, for instance while its own callback runs, so an
// unexpired pointer alone does not mean a live tween.
std::shared_ptr<detail::TweenCore> Tween::Lock() const
{
    auto tween = core.lock();
    if (tween && tween->killed) return nullptr;
    return tween;
}

// `operation` is a verb that completes the error line, as in "Cannot kill a tween inside a
// sequence". A dead handle gives null without logging.
std::shared_ptr<detail::TweenCore> Tween::LockRoot(const char* operation) const
{
    auto tween = Lock();
    if (tween && tween->IsNested()) {
        Log::Error(std::string("Cannot ") + operation + " a tween inside a sequence; control the sequence instead.");
        return nullptr;
    }
    return tween;
}

}  // namespace engine
