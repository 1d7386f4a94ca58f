#pragma once
#include "engine/core/Subsystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

/// Evaluates every enabled animator in the frame's animation step, in the order they were enabled. Get it with
/// Engine::Current().GetSubsystem<AnimatorSystem>().
class AnimatorSystem final : public Subsystem
{
public:
    // Called by the animators while they are enabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t GetAnimatorCount() const { return animators.size() - holes; }

    void OnAnimate() override;

private:
    void Compact();

    std::vector<Animator*> animators;  // none where one left during a step
    std::size_t holes = 0;
    bool animating = false;
};

}  // namespace engine
