/*
 * Holds the mixer and ties it to the frame. At the start of a frame the voices move on by unscaled
 * time; at its end the listener's pose and the playing sources' positions are copied in, and Sync
 * sends the result, so the mix matches where objects ended up. Sources and listeners enter the
 * lists when enabled and leave when disabled, and the order of the listeners decides which one is
 * heard.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
AudioVector ToAudio(Vector3 v) { return {v.x, v.y, v.z}; }

// Also drops references whose object is gone. The Add methods call it first, so nothing is listed
// twice, and adding again moves an entry to the back.
template <class T>
void Erase(std::vector<Ref<T>>& list, T& item)
{
    std::erase_if(list, [&](const Ref<T>& ref) { return ref.Get() == &item || ref.IsNone(); });
}
}  // namespace

AudioSystem::AudioSystem() : mixer(OpenDefaultDevice()) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioDevice> AudioSystem::OpenDefaultDevice()
{
    // The value "null" picks the silent device without trying OpenAL; otherwise the silent one is
    // the fallback when OpenAL does not open.
    const char* choice = std::getenv(DeviceVariable);
    if (choice && std::string_view(choice) == "null") return std::make_unique<NullAudioDevice>();
    if (auto device = OpenAlAudioDevice::Open()) {
        Log::Info("Sound plays on " + device->GetName() + ".");
        return device;
    }
    return std::make_unique<NullAudioDevice>();
}

void AudioSystem::AddSource(AudioSource& source)
{
    Erase(sources, source);
    sources.emplace_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) { Erase(sources, source); }

void AudioSystem::AddListener(AudioListener& listener)
{
    Erase(listeners, listener);
    listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { Erase(listeners, listener); }

AudioListener* AudioSystem::GetActiveListener() const
{
    for (const Ref<AudioListener>& listener : listeners)
        if (AudioListener* found = listener.Get()) return found;
    return nullptr;
}

void AudioSystem::OnFrameStart()
{
    // The frame's time has just advanced: every voice moves on by the real time since the previous frame.
    mixer.Advance(Engine::Current().GetTime().unscaledDeltaTime);
}

void AudioSystem::OnFrameEnd()
{
    // Must come before Sync, or positions would be heard a frame late.
    FollowObjects();
    mixer.Sync();
}

void AudioSystem::OnShutdown()
{
    // Stop leaves the list alone, so it can be called while walking it.
    for (const Ref<AudioSource>& source : sources)
        if (AudioSource* found = source.Get()) found->Stop();
    mixer.Sync();
}

void AudioSystem::FollowObjects()
{
    // Logs when the count changes, not each frame: two listeners give one line and a third gives
    // another. Falling back to one resets the count, so a second is reported again.
    if (listeners.size() > 1 && listeners.size() != reportedListenerCount)
        Log::Error("There are " + std::to_string(listeners.size()) +
                   " audio listeners in the scene; the mix is heard from the first one enabled. Remove the others.");
    reportedListenerCount = std::max<std::size_t>(listeners.size(), 1);

    // With no listener the default pose stands: the origin, facing along z.
    ListenerPose pose;
    if (const AudioListener* listener = GetActiveListener()) {
        const Transform& transform = *listener->GetSceneObject()->GetTransform();
        pose.position = ToAudio(transform.GetPosition());
        pose.right = ToAudio(transform.GetRight());
        pose.up = ToAudio(transform.GetUp());
        pose.forward = ToAudio(transform.GetForward());
    }
    mixer.SetListener(pose);
    // Idle and paused sources are skipped; starting a sound sets its position, and a resumed one
    // is picked up here again.
    for (const Ref<AudioSource>& source : sources)
        if (const AudioSource* found = source.Get(); found && mixer.IsPlaying(found->GetEmitter()))
            mixer.SetPosition(found->GetEmitter(), ToAudio(found->GetSceneObject()->GetTransform()->GetPosition()));
}

}  // namespace engine
