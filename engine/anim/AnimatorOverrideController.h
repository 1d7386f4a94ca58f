#pragma once
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A controller's state machine with some of its clips swapped, by the base controller's clip names. One per
/// model when clips get run-time events: AddClipEvent copies the clip into this override, so models sharing the
/// base never see each other's events.
class AnimatorOverrideController final : public RuntimeAnimatorController
{
public:
    /// Over another override, it overrides that one's base, starting from its clips.
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> over);

    const AnimatorController& GetBase() const override { return *base; }
    std::vector<AnimationClipPtr> GetAnimationClips() const override;
    AnimationClipPtr ResolveClip(std::string_view baseClipName) const override;

    /// The clip playing where the base has `baseClipName`; none when the base has no such clip.
    AnimationClipPtr GetClip(std::string_view baseClipName) const { return ResolveClip(baseClipName); }
    AnimationClipPtr operator[](std::string_view baseClipName) const { return ResolveClip(baseClipName); }
    /// Plays `clip` in place of the base's clip `baseClipName`; none goes back to the base's. False, with an
    /// error line, when the base has no such clip.
    bool SetClip(std::string_view baseClipName, AnimationClipPtr clip);
    /// Adds an event to this override's own copy of the clip. False, with an error line, when the base has no
    /// such clip.
    bool AddClipEvent(std::string_view baseClipName, AnimationEvent event);

private:
    std::shared_ptr<const RuntimeAnimatorController> over;  // keeps `base` alive
    const AnimatorController* base;
    // Parallel to the base's clips; none where the base's clip plays.
    std::vector<AnimationClipPtr> overrides;

    int FindSlot(std::string_view baseClipName) const;
};

}  // namespace engine
