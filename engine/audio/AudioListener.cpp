/*
 * Passes the static pause and volume calls to the mixer of the current engine's AudioSystem, and
 * keeps a listener registered with that system between OnEnable and OnDisable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AudioMixer& Mixer() { return Engine::Current().GetSubsystem<AudioSystem>().GetMixer(); }
}  // namespace

void AudioListener::SetPause(bool paused) { Mixer().SetPaused(paused); }

bool AudioListener::IsPaused() { return Mixer().IsPaused(); }

void AudioListener::SetVolume(float volume) { Mixer().SetMasterVolume(volume); }

float AudioListener::GetVolume() { return Mixer().GetMasterVolume(); }

void AudioListener::OnEnable() { Engine::Current().GetSubsystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable()
{
    // Looked up with FindSubsystem because the system may be absent by now; then there is no list
    // to leave.
    if (AudioSystem* system = Engine::Current().FindSubsystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace engine
