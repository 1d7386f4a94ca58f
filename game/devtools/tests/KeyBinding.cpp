/*
 * Checks a table of key bindings against this frame's input and plays the matching animator
 * states.
 */
#include "game/devtools/tests/KeyBinding.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"

namespace game::devtools {

void PlayPressedStates(engine::Animator& animator, std::span<const StateKey> keys)
{
    // The loop does not stop at a match: keys pressed in the same frame are played in table order.
    for (const StateKey& binding : keys)
        if (engine::Input::GetKeyDown(binding.key)) animator.Play(binding.state, binding.layer);
}

}  // namespace game::devtools
