#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

/// The engine's audio: one mixer and its output, the sources and listeners of the running scenes, and the frame
/// hooks that keep them in time. Sources' time runs in unscaled time, as real sound does, and stops only while the
/// listener is paused. Get it with Engine::Current().GetSubsystem<AudioSystem>().
class AudioSystem final : public Subsystem
{
public:
    /// "null" picks the null output; anything else (or nothing) tries the system's default output first.
    static constexpr const char* DeviceVariable = "SH_AUDIO";

    AudioSystem();
    ~AudioSystem() override;

    AudioMixer& GetMixer() { return mixer; }
    /// Replaces the output (the headless app's null device, a test's loopback); what plays carries over.
    void UseDevice(std::unique_ptr<AudioDevice> device) { mixer.SetDevice(std::move(device)); }

    // Called by the components while they are enabled.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    /// The listener the mix is heard from: the first enabled one; none when the scene has none.
    AudioListener* GetActiveListener() const;

    void OnFrameStart() override;
    void OnFrameEnd() override;
    void OnShutdown() override;

private:
    static std::unique_ptr<AudioDevice> OpenDefaultDevice();
    void FollowObjects();

    AudioMixer mixer;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    std::size_t reportedListenerCount = 1;
};

}  // namespace engine
