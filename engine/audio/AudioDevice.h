#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace engine {

/// A direction or position in the listener's frame: x right, y up, z forward (the world's handedness).
struct AudioVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;

    friend bool operator==(const AudioVector&, const AudioVector&) = default;
};

/// How one voice is to be heard. The mixer works these out (volume, mute, master volume, distance rolloff, blend
/// between flat and placed), so every device, the null one included, plays the same thing.
struct VoiceOutput
{
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioVector direction;  // where the sound comes from; zero = flat, heard in the middle

    friend bool operator==(const VoiceOutput&, const VoiceOutput&) = default;
};

using VoiceId = std::uint32_t;

/// An output for the mixer's voices. The mixer keeps every voice's time itself and tells the device when a voice
/// starts, changes and ends; a device never decides on its own that a voice has finished. Main thread only.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    virtual std::string GetName() const = 0;
    /// `voice` is new; play `clip` from `offset` seconds (of the clip, already inside its length).
    virtual void Start(VoiceId voice, const AudioClipPtr& clip, double offset, const VoiceOutput& output) = 0;
    virtual void Update(VoiceId voice, const VoiceOutput& output) = 0;
    virtual void Seek(VoiceId voice, double offset) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// The voice ends; its id is not used again.
    virtual void Stop(VoiceId voice) = 0;
    /// After each frame's changes: a device may apply them together here.
    virtual void EndFrame() {}
};

}  // namespace engine
