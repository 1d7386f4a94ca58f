/*
 * Ties a scene component to one emitter in the AudioMixer. The clip and settings live here, so
 * setters work before an emitter exists; EnsureEmitter makes one on the first Play, PlayOneShot or
 * SetTime and hands it the settings, and later changes go through ApplySettings. Starting a sound
 * sets the position first, after which AudioSystem keeps it up to date while the source is
 * registered. OnDisable stops playback but keeps the emitter for the next enable; OnDestroy or the
 * destructor gives it up.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource()
{
    // A source that never woke gets no OnDestroy; its emitter must still go.
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->DestroyEmitter(emitter);
}

void AudioSource::Play()
{
    if (!clip) {
        Log::Error("AudioSource on '" + GetSceneObject()->GetPath() + "' has no clip to play; nothing plays.");
        return;
    }
    if (!EnsureEmitter("Play")) return;
    // Done before the mixer starts the voice, because the first output is worked out from the
    // emitter's position at that moment.
    FollowObject();
    FindMixer()->Play(emitter, clip);
}

void AudioSource::Stop()
{
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->Stop(emitter);
}

void AudioSource::Pause()
{
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->Pause(emitter);
}

void AudioSource::UnPause()
{
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->UnPause(emitter);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale)
{
    if (!oneShot) {
        Log::Error("PlayOneShot on '" + GetSceneObject()->GetPath() + "' was given no clip; nothing plays.");
        return;
    }
    if (!EnsureEmitter("PlayOneShot")) return;
    FollowObject();
    FindMixer()->PlayOneShot(emitter, std::move(oneShot), volumeScale);
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume)
{
    if (!clip) {
        Log::Error("PlayClipAtPoint was given no clip; nothing plays.");
        return;
    }
    // The object's life is the clip's length turned into scaled time: 2 s at time scale 0.5 is 1
    // scaled second, and at scale 0 the floor of 0.01 makes it 0.02.
    SceneObject* object = SceneObject::Create("One shot audio");
    object->GetTransform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Play();
    // Destroy counts scaled time; the sound runs in real time. A near-zero scale still ends it eventually.
    Destroy(object, clip->GetLength() * std::max(Time::TimeScale(), 0.01f));
}

bool AudioSource::IsPlaying() const
{
    const AudioMixer* mixer = emitter ? FindMixer() : nullptr;
    return mixer && mixer->IsPlaying(emitter);
}

float AudioSource::GetTime() const
{
    const AudioMixer* mixer = emitter ? FindMixer() : nullptr;
    return mixer ? float(mixer->GetTime(emitter)) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    // On a source that has not played yet this makes the emitter, which holds the time for the
    // next Play.
    if (EnsureEmitter("SetTime")) FindMixer()->SetTime(emitter, seconds);
}

void AudioSource::SetClip(AudioClipPtr value)
{
    // Setting the same clip again must not cut it off.
    if (value == clip) return;
    clip = std::move(value);
    // Playing null also lifts a pause, so one-shots that were paused go on.
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr)
        mixer->Play(emitter, nullptr);  // ends the old clip, not the one-shots
}

void AudioSource::SetVolume(float value)
{
    // The mixer clamps as well; doing it here makes GetVolume return the value in use.
    settings.volume = std::clamp(value, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float value)
{
    settings.pitch = std::clamp(value, 0.0f, AudioMixer::MaxPitch);
    ApplySettings();
}

void AudioSource::SetLoop(bool value)
{
    settings.loop = value;
    ApplySettings();
}

void AudioSource::SetMute(bool value)
{
    settings.mute = value;
    ApplySettings();
}

void AudioSource::SetSpatialBlend(float value)
{
    settings.spatialBlend = std::clamp(value, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetRolloffMode(RolloffMode value)
{
    settings.rolloff = value;
    ApplySettings();
}

void AudioSource::SetMinDistance(float value)
{
    settings.minDistance = std::max(value, 0.0f);
    ApplySettings();
}

void AudioSource::SetMaxDistance(float value)
{
    // Held against the minimum of the moment, so the order of the setters counts: 5 set while the
    // minimum is 8 is stored as 8, and lowering the minimum later does not bring 5 back.
    settings.maxDistance = std::max(value, settings.minDistance);
    ApplySettings();
}

void AudioSource::OnEnable()
{
    // Registered while enabled, so the frame hooks keep a placed sound at its object.
    if (Engine* engine = Engine::TryCurrent()) engine->GetSubsystem<AudioSystem>().AddSource(*this);
    // Runs on each enable, not just the first. Without a clip it stays quiet rather than logging
    // Play's error.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable()
{
    // Also clears a pause and any time set for the next Play, so a source enabled again starts
    // afresh.
    Stop();
    if (Engine* engine = Engine::TryCurrent())
        if (AudioSystem* system = engine->FindSubsystem<AudioSystem>()) system->RemoveSource(*this);
}

void AudioSource::OnDestroy()
{
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->DestroyEmitter(emitter);
    // Cleared so that the destructor does not go looking for the emitter again.
    emitter = {};
}

// Null when there is no current engine or no audio system, which can be the case during teardown;
// callers then skip the mixer.
AudioMixer* AudioSource::FindMixer() const
{
    Engine* engine = Engine::TryCurrent();
    AudioSystem* system = engine ? engine->FindSubsystem<AudioSystem>() : nullptr;
    return system ? &system->GetMixer() : nullptr;
}

// Callers may use the mixer unchecked only after this returns true. It refuses a disabled source
// and names the operation in the error.
bool AudioSource::EnsureEmitter(const char* operation)
{
    if (!IsActiveAndEnabled()) {
        Log::Error(std::string("Cannot ") + operation + " a disabled AudioSource on '" + GetSceneObject()->GetPath() +
                   "'; enable it and its object first.");
        return false;
    }
    AudioMixer& mixer = Engine::Current().GetSubsystem<AudioSystem>().GetMixer();
    // False for a handle never set as well as for a dead one. A new emitter starts with default
    // settings, hence the Configure.
    if (!mixer.IsAlive(emitter)) {
        emitter = mixer.CreateEmitter();
        mixer.Configure(emitter, settings);
    }
    return true;
}

void AudioSource::ApplySettings()
{
    if (AudioMixer* mixer = emitter ? FindMixer() : nullptr) mixer->Configure(emitter, settings);
}

// Needs a successful EnsureEmitter first, as the mixer is used without a null check.
void AudioSource::FollowObject()
{
    const Vector3 position = GetSceneObject()->GetTransform()->GetPosition();
    FindMixer()->SetPosition(emitter, AudioVector{position.x, position.y, position.z});
}

}  // namespace engine
