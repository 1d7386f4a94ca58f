#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioSystem;

/// Plays clips from its object: one clip at a time (played, paused, looped, sought) and any number of one-shots
/// over it. Time runs with real time times the pitch, stopping only while the listener is paused. Disabling the
/// source or deactivating its object stops it; with play-on-awake it starts again when enabled.
class AudioSource final : public Behaviour
{
public:
    AudioSource() = default;
    /// The clip and settings; the copy has its own emitter and is silent until played (or played on awake).
    AudioSource(const AudioSource& other)
        : Behaviour(other), clip(other.clip), settings(other.settings), playOnAwake(other.playOnAwake)
    {}
    ~AudioSource() override;

    // Playback.
    /// Starts the clip from the start (or from the time set while stopped); resumes when paused. On a disabled
    /// source or one without a clip it logs an error and does nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once at `volumeScale` times the source's volume, over whatever plays; it follows pitch,
    /// mute, position and pause, never loops, and has no time of its own.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    /// A temporary placed source at `position` that plays `clip` once and destroys its object when done.
    static void PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume = 1.0f);

    /// The clip or a one-shot is under way and the source is not paused.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float GetTime() const;
    void SetTime(float seconds);

    // Settings; designer values, set by templates before the object wakes or at any time after.
    const AudioClipPtr& GetClip() const { return clip; }
    /// A different clip stops the one playing.
    void SetClip(AudioClipPtr value);
    float GetVolume() const { return settings.volume; }
    void SetVolume(float value);
    float GetPitch() const { return settings.pitch; }
    void SetPitch(float value);
    bool IsLoop() const { return settings.loop; }
    void SetLoop(bool value);
    bool IsMute() const { return settings.mute; }
    void SetMute(bool value);
    /// 0 = flat (2D), 1 = placed at the object (3D, fading with distance).
    float GetSpatialBlend() const { return settings.spatialBlend; }
    void SetSpatialBlend(float value);
    RolloffMode GetRolloffMode() const { return settings.rolloff; }
    void SetRolloffMode(RolloffMode value);
    float GetMinDistance() const { return settings.minDistance; }
    void SetMinDistance(float value);
    float GetMaxDistance() const { return settings.maxDistance; }
    void SetMaxDistance(float value);
    bool IsPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// The mixer's handle for this source; dead until the source first plays.
    EmitterId GetEmitter() const { return emitter; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// None when the audio system was never made (then nothing of this source ever played).
    AudioMixer* FindMixer() const;
    bool EnsureEmitter(const char* operation);
    void ApplySettings();
    void FollowObject();

    AudioClipPtr clip;
    EmitterSettings settings;
    bool playOnAwake = true;
    EmitterId emitter;
};

}  // namespace engine
