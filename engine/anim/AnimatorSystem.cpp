/*
 * Keeps a packed list of animators and evaluates them once a frame, each animator holding its own
 * index in the list as systemSlot. One removed during the pass leaves a null in its slot, so the
 * running loop's indexes stay valid, and Compact closes the gaps when the pass ends.
 */
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator)
{
    if (animator.systemSlot >= 0) return;
    animator.systemSlot = int(animators.size());
    animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    if (animator.systemSlot < 0) return;
    animators[std::size_t(animator.systemSlot)] = nullptr;
    animator.systemSlot = -1;
    ++holes;
    if (!animating) Compact();
}

void AnimatorSystem::OnAnimate()
{
    const float delta = Time::DeltaTime();
    Engine& engine = Engine::Current();
    animating = true;
    // Animators enabled by an event handler wait for the next frame.
    const std::size_t count = animators.size();
    // Walks by index because an Add from inside Evaluate may grow the vector and move its storage.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[i])
            engine.SafeCall(*animator, "Animator", [&] { animator->Evaluate(delta); });
    animating = false;
    if (holes > 0) Compact();
}

void AnimatorSystem::Compact()
{
    std::size_t kept = 0;
    for (Animator* animator : animators) {
        if (!animator) continue;
        // Remove finds an entry by its slot, so slots follow the move: in [A, null, C], C goes
        // from 2 to 1.
        animator->systemSlot = int(kept);
        animators[kept++] = animator;
    }
    animators.resize(kept);
    holes = 0;
}

}  // namespace engine
