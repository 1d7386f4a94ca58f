/*
 * Drives a zombie's animator from the keyboard and acts out its explosion. Update plays states
 * through PlayPressedStates and sets the hit trigger and walking speed itself. Explode is reached
 * by the "Explode" message registered in Awake; it spawns the effect, plays the sound and hides
 * the object for a second.
 */
#include "game/devtools/tests/MonsterAnimChangeCtrl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/devtools/tests/KeyBinding.h"
#include "game/framework/audio/AudioManager.h"

#include <array>

namespace game::devtools {

namespace {
using engine::KeyCode;
constexpr std::array<StateKey, 7> Keys{{{KeyCode::Alpha1, "Attack", -1},
                                        {KeyCode::Alpha2, "MissileAttack", -1},
                                        {KeyCode::Alpha3, "JumpAttack", -1},
                                        {KeyCode::Alpha4, "Jump", -1},
                                        {KeyCode::Alpha5, "Explode", -1},
                                        {KeyCode::Alpha6, "Angry", -1},
                                        {KeyCode::Alpha7, "Death", -1}}};

struct SpeedKey
{
    KeyCode key;
    float moveSpeed;
};
// The speeds are set on the key press and stay after release: W gives 0.5, S gives 1, and Space
// returns to 0.
constexpr std::array<SpeedKey, 3> SpeedKeys{{{KeyCode::W, 0.5f}, {KeyCode::S, 1.0f}, {KeyCode::Space, 0.0f}}};
}  // namespace

void MonsterAnimChangeCtrl::Awake()
{
    RegisterMessage("Explode", [this](const engine::MessageArg&) { Explode(); });
}

void MonsterAnimChangeCtrl::Start() { anim = GetComponent<engine::Animator>(); }

void MonsterAnimChangeCtrl::Update()
{
    // Without an Animator on this object the keys do nothing, though the "Explode" message is
    // still answered.
    if (!anim) return;
    PlayPressedStates(*anim, Keys);
    if (engine::Input::GetKeyDown(KeyCode::Alpha8)) anim->SetTrigger("Hit");
    for (const SpeedKey& binding : SpeedKeys)
        if (engine::Input::GetKeyDown(binding.key)) anim->SetFloat("MoveSpeed", binding.moveSpeed);
}

void MonsterAnimChangeCtrl::Explode()
{
    if (_explodeEffect) {
        engine::SceneObject* effect =
            engine::Instantiate(*_explodeEffect, GetTransform()->GetPosition(), engine::Quaternion::Identity());
        // The effect is removed after the same second that the zombie stays hidden, so it goes
        // about when the zombie returns.
        engine::Destroy(effect, ShowAgainSeconds);
    }
    if (_explodeAudioClip) AudioManager::Instance()->PlaySound(_explodeAudioClip, 1.0f);
    // The object is hidden rather than destroyed, so the same zombie can be exploded again.
    engine::SceneObject* self = GetSceneObject();
    self->SetActive(false);
    // Invoke goes on while the object is hidden, unlike a routine.
    Invoke(ShowAgainSeconds, [self] { self->SetActive(true); });
}

}  // namespace game::devtools
