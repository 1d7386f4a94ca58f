/*
 * Hands a fixed key table to PlayPressedStates each frame, provided an animator has been set.
 */
#include "game/devtools/tests/AnimationTest.h"

#include "game/devtools/tests/KeyBinding.h"

#include <array>

namespace game::devtools {

namespace {
using engine::KeyCode;
// The last number of a row is the animator layer. The array size must follow the number of rows:
// too many rows do not compile, and too few leave zeroed bindings at the end.
constexpr std::array<StateKey, 8> Keys{{{KeyCode::Alpha1, "WalkRight", 1},
                                        {KeyCode::Alpha2, "WalkLeft", 1},
                                        {KeyCode::Alpha3, "Reload", 0},
                                        {KeyCode::Alpha4, "Shoot", 0},
                                        {KeyCode::Alpha5, "Knife", 0},
                                        {KeyCode::Alpha6, "Back", 0},
                                        {KeyCode::Alpha7, "TakeUp", 0},
                                        {KeyCode::Alpha8, "Reload", 0}}};
}  // namespace

void AnimationTest::Update()
{
    if (_animator) PlayPressedStates(*_animator, Keys);
}

}  // namespace game::devtools
