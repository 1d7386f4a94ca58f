/*
 * Keeps the tweens that the frame drives in one list and advances them once per frame. Add
 * appends, and OnAfterUpdate moves each root tween, then sweeps out the dead and the nested.
 * Killing merely changes a tween's state, so entries leave the list in that sweep alone and
 * indices stay valid while callbacks run. The by-target calls that change tweens go through
 * ForEachOf.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine {

TweenManager& TweenManager::Current() { return Engine::Current().GetSubsystem<TweenManager>(); }

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> tween)
{
    // Made first, because the move on the next line leaves `tween` empty.
    Tween handle(tween);
    tweens.push_back(std::move(tween));
    return handle;
}

template <class Fn>
int TweenManager::ForEachOf(const void* target, Fn&& fn)
{
    // A tween without a target has a null targetId, so a null search would otherwise match it.
    if (!target) return 0;
    int count = 0;
    // By index over the tweens present now: callbacks may add tweens while this runs.
    const std::size_t size = tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector.
        const std::shared_ptr<detail::TweenCore> tween = tweens[i];
        // Tested at each step, so a tween killed by an earlier one's callback is neither touched
        // nor counted.
        if (tween->killed || tween->IsNested() || tween->targetId != target) continue;
        fn(*tween);
        ++count;
    }
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) { return Kill(TweenTargetId(target), complete); }
int TweenManager::Kill(const void* target, bool complete)
{
    return ForEachOf(target, [complete](detail::TweenCore& tween) { tween.Kill(complete); });
}

int TweenManager::Complete(const Object* target) { return Complete(TweenTargetId(target)); }
int TweenManager::Complete(const void* target)
{
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.Complete(); });
}

int TweenManager::Pause(const Object* target) { return Pause(TweenTargetId(target)); }
int TweenManager::Pause(const void* target)
{
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.playing = false; });
}

int TweenManager::Play(const Object* target) { return Play(TweenTargetId(target)); }
int TweenManager::Play(const void* target)
{
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.playing = true; });
}

int TweenManager::Restart(const Object* target) { return Restart(TweenTargetId(target)); }
int TweenManager::Restart(const void* target)
{
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.Restart(true); });
}

// Unlike the by-target calls, this also reaches tweens that have no target.
int TweenManager::KillAll(bool complete)
{
    int count = 0;
    const std::size_t size = tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = tweens[i];
        if (tween->killed || tween->IsNested()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target, bool playingOnly) const
{
    return IsTweening(TweenTargetId(target), playingOnly);
}

bool TweenManager::IsTweening(const void* target, bool playingOnly) const
{
    if (!target) return false;
    return std::any_of(tweens.begin(), tweens.end(), [&](const std::shared_ptr<detail::TweenCore>& tween) {
        // A tween whose bound object is gone may still be listed until the next sweep, so its
        // target is checked too.
        return !tween->killed && !tween->IsNested() && tween->targetId == target && tween->IsTargetAlive() &&
               (!playingOnly || tween->IsPlaying());
    });
}

// Paused tweens count, and so do completed ones that were not killed.
int TweenManager::GetActiveCount() const
{
    return int(std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<detail::TweenCore>& tween) {
        return !tween->killed && !tween->IsNested() && tween->IsTargetAlive();
    }));
}

void TweenManager::OnAfterUpdate()
{
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Only the tweens that existed before the pass: one made by a callback starts next frame.
    const std::size_t size = tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        detail::TweenCore* tween = tweens[i].get();  // the list keeps it alive until the sweep below
        if (!tween->IsNested()) tween->UpdateRoot(scaled, unscaled);
    }
    // Done after the loop, since erasing inside it would shift the indices. A nested tween leaves
    // because its sequence moves it from now on.
    std::erase_if(tweens,
                  [](const std::shared_ptr<detail::TweenCore>& tween) { return tween->killed || tween->IsNested(); });
}

}  // namespace engine
