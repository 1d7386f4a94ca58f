#pragma once
#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Object;

namespace detail {
class TweenCore;
}

/// Runs every tween of the current engine: after the routines of each frame (before animation and LateUpdate) it
/// advances each playing tween by the frame's scaled delta, or the unscaled one for tweens set to ignore the time
/// scale. Tweens made during that pass start moving the next frame. A tween whose bound target has been destroyed
/// is dropped without callbacks; deactivating an object leaves its tweens running.
class TweenManager final : public Subsystem
{
public:
    /// The current engine's manager, made on first use.
    static TweenManager& Current();

    // Defaults for tweens made from now on.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;

    /// Takes a new tween into the frame; the factories call it.
    Tween Add(std::shared_ptr<detail::TweenCore> tween);

    // By target: every running (not nested) tween whose target is `target`. Each returns how many it touched.
    int Kill(const Object* target, bool complete = false);
    int Kill(const void* target, bool complete = false);
    int Complete(const Object* target);
    int Complete(const void* target);
    int Pause(const Object* target);
    int Pause(const void* target);
    int Play(const Object* target);
    int Play(const void* target);
    int Restart(const Object* target);
    int Restart(const void* target);
    int KillAll(bool complete = false);
    /// Whether a live tween has this target (with `playingOnly`, a playing one).
    bool IsTweening(const Object* target, bool playingOnly = false) const;
    bool IsTweening(const void* target, bool playingOnly = false) const;
    /// Live root tweens and sequences.
    int GetActiveCount() const;

protected:
    void OnAfterUpdate() override;

private:
    template <class Fn>
    int ForEachOf(const void* target, Fn&& fn);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
};

/// The identity a tween keeps for an object target (and that kill-by-target compares).
inline const void* TweenTargetId(const Object* target) { return static_cast<const void*>(target); }

// Shorthands on the current engine's manager.
inline int KillTweens(const Object* target, bool complete = false)
{
    return TweenManager::Current().Kill(target, complete);
}
inline int KillTweens(const void* target, bool complete = false)
{
    return TweenManager::Current().Kill(target, complete);
}
inline int CompleteTweens(const Object* target) { return TweenManager::Current().Complete(target); }
inline int CompleteTweens(const void* target) { return TweenManager::Current().Complete(target); }
inline int PauseTweens(const Object* target) { return TweenManager::Current().Pause(target); }
inline int PauseTweens(const void* target) { return TweenManager::Current().Pause(target); }
inline int PlayTweens(const Object* target) { return TweenManager::Current().Play(target); }
inline int PlayTweens(const void* target) { return TweenManager::Current().Play(target); }
inline int RestartTweens(const Object* target) { return TweenManager::Current().Restart(target); }
inline int RestartTweens(const void* target) { return TweenManager::Current().Restart(target); }

}  // namespace engine
