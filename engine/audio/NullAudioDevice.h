#pragma once
#include "engine/audio/AudioDevice.h"

#include <unordered_map>

namespace engine {

/// The output when there is no sound card (headless runs, CI): it plays nothing but remembers what it was told,
/// so tests can see which voices a device would be playing and how.
class NullAudioDevice final : public AudioDevice
{
public:
    struct Voice
    {
        AudioClipPtr clip;
        double offset = 0.0;  // of the last start or seek
        VoiceOutput output;
        bool paused = false;
    };

    std::string GetName() const override { return "null"; }
    void Start(VoiceId voice, const AudioClipPtr& clip, double offset, const VoiceOutput& output) override;
    void Update(VoiceId voice, const VoiceOutput& output) override;
    void Seek(VoiceId voice, double offset) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;

    const std::unordered_map<VoiceId, Voice>& GetVoices() const { return voices; }
    const Voice* FindVoice(VoiceId voice) const;

private:
    std::unordered_map<VoiceId, Voice> voices;
};

}  // namespace engine
