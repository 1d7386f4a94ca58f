/*
 * Swaps clips of a base controller while leaving its states and transitions alone. The overrides
 * run parallel to the base's clips: slot i replaces base clip i, and an empty slot falls through
 * to it. Callers name clips as the base does, FindSlot turns the name into a slot, and a
 * successful change bumps the version.
 */
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> over)
    : over(std::move(over))
{
    if (!this->over) throw EngineError("AnimatorOverrideController needs a controller to override.");
    // A plain pointer, valid because the held controller keeps its base alive.
    base = &this->over->GetBase();
    SetName(this->over->GetName());
    // Sized once, so the base must not gain clips afterwards: GetAnimationClips indexes this list
    // by the base's clip count.
    overrides.resize(base->GetClips().size());
    // Overriding an override copies the clips it resolves to now; later changes to the inner one
    // do not reach this one.
    if (dynamic_cast<const AnimatorOverrideController*>(this->over.get()))
        for (std::size_t i = 0; i < overrides.size(); ++i)
            overrides[i] = this->over->ResolveClip(base->GetClips()[i]->GetName());
}

std::vector<AnimationClipPtr> AnimatorOverrideController::GetAnimationClips() const
{
    std::vector<AnimationClipPtr> clips = base->GetClips();
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (overrides[i]) clips[i] = overrides[i];
    return clips;
}

AnimationClipPtr AnimatorOverrideController::ResolveClip(std::string_view baseClipName) const
{
    const int slot = FindSlot(baseClipName);
    if (slot < 0) return nullptr;
    const std::size_t i = std::size_t(slot);
    return overrides[i] ? overrides[i] : base->GetClips()[i];
}

bool AnimatorOverrideController::SetClip(std::string_view baseClipName, AnimationClipPtr clip)
{
    const int slot = FindSlot(baseClipName);
    if (slot < 0) {
        Log::Error("Override of '" + GetName() + "' has no clip '" + std::string(baseClipName) + "' to replace.");
        return false;
    }
    // A null clip empties the slot, which brings back the base's clip, not that of an inner
    // override.
    overrides[std::size_t(slot)] = std::move(clip);
    BumpVersion();
    return true;
}

// Starts from the clip the slot resolves to now, so an earlier SetClip is kept; a later SetClip
// discards the copy along with its added event.
bool AnimatorOverrideController::AddClipEvent(std::string_view baseClipName, AnimationEvent event)
{
    const int slot = FindSlot(baseClipName);
    if (slot < 0) {
        Log::Error("Override of '" + GetName() + "' has no clip '" + std::string(baseClipName) + "' for the event " +
                   event.functionName + ".");
        return false;
    }
    // Copy on write: the clip may be shared with the base and other overrides.
    auto own = std::make_shared<AnimationClip>(*ResolveClip(baseClipName));
    own->AddEvent(std::move(event));
    overrides[std::size_t(slot)] = std::move(own);
    BumpVersion();
    return true;
}

int AnimatorOverrideController::FindSlot(std::string_view baseClipName) const
{
    const auto& clips = base->GetClips();
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i]->GetName() == baseClipName) return int(i);
    return -1;
}

}  // namespace engine
