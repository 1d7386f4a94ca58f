#pragma once
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Output through OpenAL Soft. Voices are OpenAL sources played relative to a listener at the origin, with
/// distance attenuation off: the mixer has already folded distance into each voice's gain. Clips are uploaded once
/// per clip and released when the last source using them stops and the clip itself is gone.
class OpenAlAudioDevice final : public AudioDevice
{
public:
    static constexpr int MaxSources = 128;

    /// The named output, or the system's default when the name is empty; none, with an info line, when no
    /// output opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& outputName = {});
    /// A device with no sound card behind it that mixes only when Render asks: for writing a scene's sound to a
    /// file and for tests. None, with an error line, when OpenAL lacks loopback rendering.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int frequency = 44100);
    ~OpenAlAudioDevice() override;

    std::string GetName() const override;
    void Start(VoiceId voice, const AudioClipPtr& clip, double offset, const VoiceOutput& output) override;
    void Update(VoiceId voice, const VoiceOutput& output) override;
    void Seek(VoiceId voice, double offset) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void EndFrame() override;

    bool IsLoopback() const;
    int GetOutputFrequency() const;
    /// Loopback only: mixes the next `frames` frames, interleaved stereo floats. Empty on a normal device.
    std::vector<float> Render(int frames);

    struct State;

private:
    explicit OpenAlAudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace engine
