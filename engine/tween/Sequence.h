#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace engine {

namespace detail {
class SequenceCore;
}

/// A handle to a timeline of tweens and callbacks. Build it right after NewSequence(), before its first frame:
/// the tweens added stop running on their own and play at their place in the sequence, their own delays added to
/// their start; endless loops inside play once. The sequence loops, eases (linear by default), pauses and is
/// killed as one tween. Callbacks fire when the timeline crosses their time, going forward or back in a yoyo (one
/// at the turning point fires once).
class Sequence : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core);

    // Building.
    /// After everything added so far.
    Sequence& Append(const Tween& tween);
    /// At the start of the last appended or inserted tween, to run beside it.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The tween settings, returning the sequence for chaining.
    using Tween::SetEase;
    using Tween::SetTarget;
    Sequence& SetEase(Ease ease)
    {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops)
    {
        Tween::SetLoops(loops);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type)
    {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale)
    {
        Tween::SetUpdate(ignoreTimeScale);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill)
    {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& SetTarget(const Object* target)
    {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnStart(std::function<void()> callback)
    {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback)
    {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> callback)
    {
        Tween::OnStepComplete(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback)
    {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback)
    {
        Tween::OnKill(std::move(callback));
        return *this;
    }

private:
    std::shared_ptr<detail::SequenceCore> LockSequence() const;
};

/// An empty sequence, running in the current engine.
Sequence NewSequence();

}  // namespace engine
