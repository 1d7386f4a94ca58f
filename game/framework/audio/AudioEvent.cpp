/*
 * Connects a model's animation events to sound. Awake registers the message handlers, and Start
 * adds an event to the "Knife" clip that comes back through the "PlaySound" handler. Ordinary
 * plays go to AudioManager at the model's position, while the "BySelf" ones use a single source on
 * the model, which can be stopped.
 */
#include "game/framework/audio/AudioEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"

#include <variant>

namespace game {

void AudioEvent::Awake()
{
    // Animation events name the operation; a clip arrives as its sound id or as its name.
    RegisterMessage("PlaySound", [this](const engine::MessageArg& arg) {
        // The argument's type decides: a number is used directly, a text is looked up, and other
        // types are ignored.
        if (const int* id = std::get_if<int>(&arg)) {
            PlaySound(*id);
        } else if (const std::string* name = std::get_if<std::string>(&arg)) {
            // Compares the exact name, case included, against each id: "knifeHit" is found at 29.
            for (int id = 0; id < AudioTypeCount; ++id)
                if (ToString(static_cast<AudioType>(id)) == *name) return PlaySound(id);
            engine::Log::Error("AudioEvent: no sound named " + *name);
        }
    });
    RegisterMessage("PlaySoundBySelf", [this](const engine::MessageArg& arg) {
        if (const int* id = std::get_if<int>(&arg))
            PlaySoundBySelf(AudioManager::Instance()->GetAudioClipByType(static_cast<AudioType>(*id)));
    });
    RegisterMessage("StopSelfSound", [this](const engine::MessageArg&) { StopSelfSound(); });
}

void AudioEvent::Start()
{
    if (!_addKnifeAudio) return;
    // A controller that is already set is kept; otherwise an override is put over the animator's
    // own and installed there, so that the added event belongs to the controller being played.
    if (!mController) {
        auto* animator = GetSceneObject()->GetComponent<engine::Animator>();
        if (!animator || !animator->GetRuntimeAnimatorController()) {
            engine::Log::Info("AudioEvent on '" + GetSceneObject()->GetName() + "' has no animation controller.");
            return;
        }
        mController = std::make_shared<engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
        animator->SetRuntimeAnimatorController(mController);
    }
    SetAudioEventOnAnimtorController("Knife", AudioType::knifeHit, 0.0f);
}

void AudioEvent::SetAudioEventOnAnimtorController(const std::string& clipName, AudioType audioType, float time)
{
    if (!mController) return;
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = "PlaySound";
    // Stored as a plain int because the "PlaySound" handler tests for exactly that type.
    event.argument = static_cast<int>(audioType);
    mController->AddClipEvent(clipName, event);
}

void AudioEvent::PlaySound(const engine::AudioClipPtr& clip)
{
    AudioManager::Instance()->PlaySound(clip, GetTransform()->GetPosition(), _pitch);
}

void AudioEvent::PlaySound(int audioType)
{
    AudioManager::Instance()->PlaySound(static_cast<AudioType>(audioType), GetTransform()->GetPosition(), _pitch);
}

void AudioEvent::PlaySoundBySelf(const engine::AudioClipPtr& clip)
{
    // This source isn't in AudioManager's `effects` list, so mute and volume are applied here, at
    // each play.
    const SystemData& settings = SaveData::Instance().SystemData;
    if (settings.MuteEffect) return;
    // Always a source of its own: one the model already carries (an engine or a voice) keeps its clip.
    if (!_selfAudioSource) {
        auto* source = GetSceneObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _selfAudioSource = source;
    }
    // One source serves every call, so a new sound replaces the one before.
    _selfAudioSource->SetClip(clip);
    _selfAudioSource->SetPitch(_pitch);
    _selfAudioSource->SetVolume(settings.EffectVolume);
    _selfAudioSource->Play();
}

void AudioEvent::StopSelfSound()
{
    // No source exists until the first PlaySoundBySelf, so an early stop does nothing.
    if (_selfAudioSource) _selfAudioSource->Stop();
}

}  // namespace game
