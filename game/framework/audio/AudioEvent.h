#pragma once
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/audio/AudioType.h"

#include <memory>
#include <string>

namespace game {

// Sounds of an animated model, played from its animation events; gives the model's "Knife" animation its hit
// sound. Sits on the object of the model's Animator, where the events arrive.
class AudioEvent : public engine::Behaviour
{
public:
    bool _addKnifeAudio = true;
    float _pitch = 1.0f;
    std::shared_ptr<engine::AnimatorOverrideController> mController;  // made at start over the model's controller
    engine::Ref<engine::AudioSource> _selfAudioSource;                // on the model itself; made on first use

    // 3D one-shots at the model's position.
    void PlaySound(const engine::AudioClipPtr& clip);
    void PlaySound(int audioType);
    void PlaySoundBySelf(const engine::AudioClipPtr& clip);
    void StopSelfSound();
    // The event carries the sound id: an event argument cannot hold a clip, and the id names exactly one.
    void SetAudioEventOnAnimtorController(const std::string& clipName, AudioType audioType, float time);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
