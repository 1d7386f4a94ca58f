#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace game::devtools {

// Plays a bot's states from the number keys: 1 and 2 the sideways walks of layer 1, 3 to 8 the gun states.
class AnimationTest : public engine::Behaviour
{
public:
    engine::Animator* _animator = nullptr;

protected:
    void Update() override;
};

}  // namespace game::devtools
