#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// How a placed sound fades with distance from the listener.
enum class RolloffMode
{
    Logarithmic,  // minDistance / distance beyond minDistance, held from maxDistance on
    Linear        // full at minDistance, silent at maxDistance
};

/// The settings an emitter's voices share. Out-of-range values are clamped when applied.
struct EmitterSettings
{
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // 0..MaxPitch; also the speed at which the clip's time passes
    bool loop = false;          // the main clip only; one-shots never loop
    bool mute = false;          // silent, but time goes on
    float spatialBlend = 0.0f;  // 0 = flat, 1 = placed at the emitter's position
    RolloffMode rolloff = RolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

/// The listener's frame in world space: right, up and forward are unit vectors.
struct ListenerPose
{
    AudioVector position;
    AudioVector right{1.0f, 0.0f, 0.0f};
    AudioVector up{0.0f, 1.0f, 0.0f};
    AudioVector forward{0.0f, 0.0f, 1.0f};
};

/// A handle to an emitter; it reads as dead once the emitter is destroyed, even if its slot is reused.
struct EmitterId
{
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != UINT32_MAX; }
    friend bool operator==(const EmitterId&, const EmitterId&) = default;
};

/// The audio timeline. It keeps the time of every voice itself, from the frame deltas it is given, and drives an
/// output device; so a run with the null device keeps exactly the times and playing states it would have with a
/// sound card. An emitter is one source: a main clip (played, paused, looped, sought) and any number of one-shots
/// over it, all sharing its settings and position. Main thread only.
class AudioMixer
{
public:
    static constexpr float MaxPitch = 3.0f;

    explicit AudioMixer(std::unique_ptr<AudioDevice> device);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioDevice& GetDevice() const { return *device; }
    /// Moves every voice to `replacement` at its current time.
    void SetDevice(std::unique_ptr<AudioDevice> replacement);

    // Emitters.
    EmitterId CreateEmitter();
    /// Stops its voices. Calls with a dead id do nothing, and queries on it read as stopped.
    void DestroyEmitter(EmitterId emitter);
    bool IsAlive(EmitterId emitter) const { return Find(emitter) != nullptr; }
    void Configure(EmitterId emitter, const EmitterSettings& settings);
    void SetPosition(EmitterId emitter, AudioVector worldPosition);

    // Playback.
    /// Resumes an emitter paused on this clip; otherwise (re)starts the main clip from the set time (0 unless
    /// SetTime was called while it was stopped). A null clip stops the main clip.
    void Play(EmitterId emitter, AudioClipPtr clip);
    /// Plays `clip` once over whatever plays, at `volumeScale` times the emitter's gain.
    void PlayOneShot(EmitterId emitter, AudioClipPtr clip, float volumeScale);
    /// Stops the main clip and every one-shot; the time returns to 0.
    void Stop(EmitterId emitter);
    void Pause(EmitterId emitter);
    void UnPause(EmitterId emitter);
    /// A clip or one-shot is under way and the emitter is not paused (the listener's pause does not count).
    bool IsPlaying(EmitterId emitter) const;
    bool IsPaused(EmitterId emitter) const;
    /// Seconds into the main clip.
    double GetTime(EmitterId emitter) const;
    void SetTime(EmitterId emitter, double seconds);
    /// What the emitter is heard at (volume, mute, distance and blend, master volume), before one-shot scales.
    float GetGain(EmitterId emitter) const;

    // Listener.
    void SetListener(const ListenerPose& pose) { listener = pose; }
    const ListenerPose& GetListener() const { return listener; }
    /// While paused no voice's time moves and the device plays nothing.
    void SetPaused(bool paused);
    bool IsPaused() const { return listenerPaused; }
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return masterVolume; }

    // Frame.
    /// Moves every playing voice on by `seconds` of real time times its pitch; ends or wraps voices at their end.
    void Advance(double seconds);
    /// Sends changed gains, pitches and directions to the device.
    void Sync();
    std::size_t GetVoiceCount() const;

private:
    struct Voice
    {
        VoiceId id = 0;
        AudioClipPtr clip;
        double position = 0.0;
        double end = 0.0;  // seconds; less than half a sample before the clip's length, so sums of deltas reach it
        float volumeScale = 1.0f;
        bool main = false;
        bool devicePaused = false;
        VoiceOutput sent;
    };
    struct Emitter
    {
        std::uint32_t generation = 0;
        bool alive = false;
        EmitterSettings settings;
        AudioVector position;
        bool paused = false;
        double startOffset = 0.0;
        std::vector<Voice> voices;
    };
    struct Heard
    {
        float gain = 1.0f;
        AudioVector direction;
    };

    Emitter* Find(EmitterId emitter);
    const Emitter* Find(EmitterId emitter) const;
    Heard Hear(const Emitter& emitter) const;
    VoiceOutput OutputOf(const Emitter& emitter, const Heard& heard, const Voice& voice) const;
    void StartVoice(Emitter& emitter, AudioClipPtr clip, double offset, float volumeScale, bool main);
    void StopVoices(Emitter& emitter, bool mainOnly);
    void RefreshPause(Emitter& emitter);

    std::unique_ptr<AudioDevice> device;
    std::vector<Emitter> emitters;
    std::vector<std::uint32_t> freeSlots;
    ListenerPose listener;
    bool listenerPaused = false;
    float masterVolume = 1.0f;
    VoiceId nextVoice = 1;
};

}  // namespace engine
