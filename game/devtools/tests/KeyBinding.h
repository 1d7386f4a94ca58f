#pragma once
#include "engine/input/KeyCode.h"

#include <span>
#include <string_view>

namespace engine {
class Animator;
}

namespace game::devtools {

// A key that plays an animator state on a layer, as the animation test tools bind them.
struct StateKey
{
    engine::KeyCode key;
    std::string_view state;
    int layer;
};

// Plays the state of every key pressed this frame.
void PlayPressedStates(engine::Animator& animator, std::span<const StateKey> keys);

}  // namespace game::devtools
