#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace engine {
class AnimationCurve;
}

namespace engine::detail {

class SequenceCore;

struct TweenCallbacks
{
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

/// The state machine shared by single tweens and sequences: delay, loops, ease, callbacks, target binding.
/// A root tween is advanced by the manager with the frame's delta; a nested one is moved to a time by its sequence.
/// Positions are kept in double so that many small frame deltas add up to the exact duration.
class TweenCore
{
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Driving.
    /// One frame of a root tween.
    void UpdateRoot(float scaledDelta, float unscaledDelta);
    /// Moves a nested tween to `local` seconds from its start in the sequence (clamped to its length).
    void GotoNested(double local);
    /// Puts a nested tween back to its start values, if it ever started.
    void RewindNested();

    // Control (the handle's operations, already checked for nesting).
    void Kill(bool complete);
    void Complete();
    void Restart(bool includeDelay);
    /// Marks the tween dead; OnKill runs when `notify`. Nested tweens of a sequence die with it, silently.
    void MarkKilled(bool notify);

    // State.
    bool IsTargetAlive() const { return !ownerBound || owner.Get() != nullptr; }
    bool IsPlaying() const { return !killed && playing && !complete; }
    /// All loops; infinity for endless loops.
    double FullDuration() const;
    /// Where the tween stands, in seconds from its start (not counting the delay).
    double CurrentTime() const;
    bool IsNested() const { return parent != nullptr; }
    virtual bool IsSequence() const { return false; }

    // Settings, written by the handle and the factories.
    double duration = 0.0;  // one loop; a speed while speedBased and not started
    double delay = 0.0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseShape easeShape;
    std::shared_ptr<const AnimationCurve> easeCurve;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    const void* targetId = nullptr;
    Ref<Object> owner;
    bool ownerBound = false;
    std::unique_ptr<TweenCallbacks> callbacks;  // only when one is set, keeping idle tweens small
    SequenceCore* parent = nullptr;

    // State.
    double elapsedDelay = 0.0;
    double position = 0.0;  // within the current loop
    int completedLoops = 0;
    bool delayComplete = false;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;

    TweenCallbacks& Callbacks();
    /// Runs a callback; what it throws is logged with the target's name and the frame goes on.
    void Invoke(const std::function<void()>& callback, const char* name);
    /// Runs one of the tween's own callbacks, if set. It is moved out while it runs, so that it may replace
    /// itself (a callback that sets a new one of its kind keeps the new one).
    void Notify(std::function<void()> TweenCallbacks::*slot, const char* name);
    void LogCallbackFailure(const char* name, const char* what) const;

protected:
    TweenCore() = default;

    /// Reads start values (and turns a speed into a duration) when the tween first starts.
    virtual void Startup() = 0;
    /// Applies the value at `loopPosition` seconds into loop number `loopIndex` (0-based).
    virtual void Render(double loopPosition, int loopIndex) = 0;
    /// Applies the start values again (a restart); only called once started.
    virtual void RewindValues() = 0;
    /// A new loop begins (the position has wrapped).
    virtual void OnLoopBegin() {}
    /// The tween has just been marked dead.
    virtual void OnKilled() {}

    /// Eased progress in [0, 1] (beyond for back and elastic) at a position of a loop, yoyo loops mirrored.
    float EasedProgress(double loopPosition, int loopIndex) const;
    bool IsBackwardLoop(int loopIndex) const { return loopType == LoopType::Yoyo && (loopIndex & 1) != 0; }

private:
    void DoStartup();
    /// Moves forward to `target` seconds from the start through every loop end on the way, then runs OnUpdate,
    /// OnStepComplete (once per loop ended) and OnComplete. Loop ends are whole multiples of the duration, so a
    /// target of exactly the full duration completes.
    void AdvanceTo(double target);
    void AdvanceZeroLength(int& steps);
    void GoBackTo(double local);
    void FinishIfComplete();
};

}  // namespace engine::detail
