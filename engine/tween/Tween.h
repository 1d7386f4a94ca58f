#pragma once
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class AnimationCurve;
class Object;

namespace detail {
class TweenCore;
}

/// How a tween with more than one loop begins each new loop.
enum class LoopType
{
    Restart,     // from the start value again
    Yoyo,        // backwards on every second loop, mirroring the ease
    Incremental  // each loop goes on from where the last ended, by the same change (quaternion tweens and
                 // sequences restart instead)
};

/// A handle to a running tween or sequence, as the tween factories return it. Copies refer to the same tween.
/// Once the tween is killed (by Kill, by completing with auto-kill on, or because its target was destroyed) the
/// handle reads as not active and every call on it does nothing. Setters return the handle for chaining and are
/// meant to be called before the tween's first frame; callbacks run on the main thread during the tween pass.
class Tween
{
public:
    Tween() = default;
    /// Made by the factories (TweenTo, the transform tweens, NewSequence); game code does not call it.
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core(std::move(core)) {}

    // Settings.
    /// Unset means the manager's default ease (out-quad unless changed). Sequences default to Linear.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period);
    /// The curve maps progress 0..1 onto eased progress (its value at 0 should be 0 and at 1 should be 1).
    Tween& SetEase(const AnimationCurve& curve);
    /// Seconds before the tween starts; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    /// -1 loops without end. Without a type, the manager's default loop type (Restart).
    Tween& SetLoops(int loops);
    Tween& SetLoops(int loops, LoopType type);
    /// The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    /// True: the tween runs on unscaled time and keeps moving at time scale 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// The duration given at creation is a speed in units per second; the real duration follows from the distance
    /// between the start and end values when the tween starts. Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    /// With auto-kill off a completed tween stays alive (not playing) and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    /// The identity for kill-by-target. An object target also binds the tween's life: when the object is
    /// destroyed, the tween is killed without any callback.
    Tween& SetTarget(const Object* target);
    /// A target that is not an object (a material): `owner`, when given, binds the tween's life as above.
    Tween& SetTarget(const void* id, const Object* owner = nullptr);

    // Callbacks (one of each; a second call replaces the first).
    /// Once, when the tween first starts after its delay (before its first value is applied).
    Tween& OnStart(std::function<void()> callback);
    /// Every frame the tween applies a value.
    Tween& OnUpdate(std::function<void()> callback);
    /// At the end of each loop (before OnComplete on the last).
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// When the tween is killed by code or by auto-kill after completing; not when its target was destroyed.
    Tween& OnKill(std::function<void()> callback);

    // Control. None of these apply to a tween nested in a sequence (control the sequence).
    /// With `complete`, the tween first jumps to its end and runs OnComplete (not for endless loops).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Back to the start values read when it first started, delay included unless told otherwise, and playing.
    void Restart(bool includeDelay = true);
    /// Jumps to the end (every loop), with OnUpdate, OnStepComplete and OnComplete. Endless loops never complete.
    void Complete();

    // State.
    bool IsActive() const;
    /// True while active, not paused and not complete (the delay counts as playing).
    bool IsPlaying() const;
    /// True once it has reached its end and still lives (auto-kill off); an auto-killed tween reads inactive.
    bool IsComplete() const;
    /// Seconds of one loop, or of all loops when `includeLoops` (infinity for endless loops).
    float GetDuration(bool includeLoops = true) const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.core.lock() == b.core.lock(); }

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> Lock() const;
    /// The core when the tween can still be controlled from its handle, else null (with an error line for a
    /// nested tween).
    std::shared_ptr<detail::TweenCore> LockRoot(const char* operation) const;

    std::weak_ptr<detail::TweenCore> core;
};

}  // namespace engine
