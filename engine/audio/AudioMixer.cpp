/*
 * Keeps emitters in reusable slots, each with its voices, and turns their settings into device
 * calls. Advance moves the voices' time and ends or wraps them; Sync then works out what each is
 * heard at and sends the device what differs from the output last sent. Starting, stopping,
 * seeking and pausing reach the device at once, without waiting for Sync. Two pauses act together,
 * the emitter's and the listener's, and a voice runs when neither is set. Handles carry a
 * generation, so one kept from a destroyed emitter finds nothing when its slot is reused.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
float Dot(AudioVector a, AudioVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
AudioVector Minus(AudioVector a, AudioVector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(AudioVector v) { return std::sqrt(Dot(v, v)); }

// Gives the gain factor for a distance. With distances 2 and 10, Linear at 4 gives 1 - 2/8 = 0.75;
// with 1 and 500, Logarithmic at 4 gives 1/4, and from 500 on it stays at 1/500. Equal distances
// leave Linear no range to divide by, so it drops straight to silence beyond them.
float Attenuation(const EmitterSettings& settings, float distance)
{
    const float low = settings.minDistance;
    const float high = settings.maxDistance;
    if (distance <= low) return 1.0f;
    if (settings.rolloff == RolloffMode::Linear)
        return high > low ? std::clamp(1.0f - (distance - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    return low / std::min(distance, high);
}

EmitterSettings Clamped(EmitterSettings settings)
{
    settings.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    settings.pitch = std::clamp(settings.pitch, 0.0f, AudioMixer::MaxPitch);
    settings.spatialBlend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
    settings.minDistance = std::max(settings.minDistance, 0.0f);
    // Comes after the minimum is clamped, since it relies on it: a minimum of 5 with a maximum of
    // 3 gives 5 and 5.
    settings.maxDistance = std::max(settings.maxDistance, settings.minDistance);
    return settings;
}
}  // namespace

// A null argument becomes a NullAudioDevice, here and in SetDevice, so the other methods use the
// device without a check.
AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device(device ? std::move(device) : std::make_unique<NullAudioDevice>())
{}

// The device outlives this body, so it is told of each voice's end before it goes itself.
AudioMixer::~AudioMixer()
{
    for (Emitter& emitter : emitters)
        StopVoices(emitter, false);
}

void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> replacement)
{
    if (!replacement) replacement = std::make_unique<NullAudioDevice>();
    for (Emitter& emitter : emitters)
        for (Voice& voice : emitter.voices) {
            // Ids carry over to the new device. It starts from the output last sent, which keeps
            // Sync's comparison true for it, and the pause is sent separately because Start has no
            // argument for it.
            device->Stop(voice.id);
            replacement->Start(voice.id, voice.clip, voice.position, voice.sent);
            if (voice.devicePaused) replacement->SetPaused(voice.id, true);
        }
    device = std::move(replacement);
}

EmitterId AudioMixer::CreateEmitter()
{
    std::uint32_t index = 0;
    if (freeSlots.empty()) {
        index = std::uint32_t(emitters.size());
        emitters.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Emitter& emitter = emitters[index];
    // The generation must survive the reset that clears the last owner's settings, position and
    // start time. After slot 0 is destroyed once, the new handle is {0, 1} and the old {0, 0} no
    // longer matches.
    const std::uint32_t generation = emitter.generation;
    emitter = Emitter{};
    emitter.generation = generation;
    emitter.alive = true;
    return EmitterId{index, generation};
}

void AudioMixer::DestroyEmitter(EmitterId id)
{
    Emitter* emitter = Find(id);
    if (!emitter) return;
    StopVoices(*emitter, false);
    emitter->alive = false;
    ++emitter->generation;
    freeSlots.push_back(id.index);
}

void AudioMixer::Configure(EmitterId id, const EmitterSettings& settings)
{
    if (Emitter* emitter = Find(id)) emitter->settings = Clamped(settings);
}

void AudioMixer::SetPosition(EmitterId id, AudioVector worldPosition)
{
    if (Emitter* emitter = Find(id)) emitter->position = worldPosition;
}

void AudioMixer::Play(EmitterId id, AudioClipPtr clip)
{
    Emitter* emitter = Find(id);
    if (!emitter) return;
    // Only a main voice counts: an emitter paused with nothing but one-shots has no clip to
    // resume, so Play starts one.
    const bool pausedOnClip = std::any_of(emitter->voices.begin(), emitter->voices.end(),
                                          [&](const Voice& voice) { return voice.main && voice.clip == clip; });
    if (emitter->paused && pausedOnClip) {
        UnPause(id);
        return;
    }
    StopVoices(*emitter, true);
    // Cleared before StartVoice, which would otherwise start the new clip paused. One-shots
    // outlast the main clip, and RefreshPause sets them going again.
    emitter->paused = false;
    RefreshPause(*emitter);
    if (!clip) return;
    const double offset = std::min(emitter->startOffset, clip->GetLengthSeconds());
    // The time set while stopped serves one start; a null clip returned earlier and left it in
    // place.
    emitter->startOffset = 0.0;
    StartVoice(*emitter, std::move(clip), offset, 1.0f, true);
}

void AudioMixer::PlayOneShot(EmitterId id, AudioClipPtr clip, float volumeScale)
{
    Emitter* emitter = Find(id);
    if (!emitter || !clip) return;
    // On a paused emitter the one-shot starts paused and is heard after UnPause. A negative scale
    // counts as 0.
    StartVoice(*emitter, std::move(clip), 0.0, std::max(volumeScale, 0.0f), false);
}

void AudioMixer::Stop(EmitterId id)
{
    Emitter* emitter = Find(id);
    if (!emitter) return;
    StopVoices(*emitter, false);
    emitter->paused = false;
    emitter->startOffset = 0.0;
}

void AudioMixer::Pause(EmitterId id)
{
    Emitter* emitter = Find(id);
    // With no voices there is nothing to hold, so the emitter does not become paused.
    if (!emitter || emitter->voices.empty()) return;
    emitter->paused = true;
    RefreshPause(*emitter);
}

void AudioMixer::UnPause(EmitterId id)
{
    Emitter* emitter = Find(id);
    if (!emitter) return;
    emitter->paused = false;
    RefreshPause(*emitter);
}

bool AudioMixer::IsPlaying(EmitterId id) const
{
    const Emitter* emitter = Find(id);
    return emitter && !emitter->paused && !emitter->voices.empty();
}

bool AudioMixer::IsPaused(EmitterId id) const
{
    const Emitter* emitter = Find(id);
    return emitter && emitter->paused;
}

double AudioMixer::GetTime(EmitterId id) const
{
    const Emitter* emitter = Find(id);
    if (!emitter) return 0.0;
    for (const Voice& voice : emitter->voices)
        if (voice.main) return voice.position;
    // With no main clip under way, this is the time the next Play will start from.
    return emitter->startOffset;
}

void AudioMixer::SetTime(EmitterId id, double seconds)
{
    Emitter* emitter = Find(id);
    if (!emitter) return;
    seconds = std::max(seconds, 0.0);
    for (Voice& voice : emitter->voices)
        if (voice.main) {
            // A time past the end is held at the end, where the next Advance to reach this voice
            // ends or wraps it.
            voice.position = std::min(seconds, voice.end);
            device->Seek(voice.id, voice.position);
            return;
        }
    emitter->startOffset = seconds;
}

float AudioMixer::GetGain(EmitterId id) const
{
    const Emitter* emitter = Find(id);
    return emitter ? Hear(*emitter).gain : 0.0f;
}

void AudioMixer::SetPaused(bool paused)
{
    if (paused == listenerPaused) return;
    listenerPaused = paused;
    for (Emitter& emitter : emitters)
        RefreshPause(emitter);
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::Advance(double seconds)
{
    if (listenerPaused || seconds <= 0.0) return;
    for (Emitter& emitter : emitters) {
        if (!emitter.alive || emitter.paused || emitter.voices.empty()) continue;
        // Pitch scales the clip's time: 0.02 s at pitch 2 moves each voice 0.04 s.
        const double step = seconds * emitter.settings.pitch;
        auto& voices = emitter.voices;
        // The index moves on only when the voice stays, because erase shifts the next one into its
        // place.
        for (std::size_t i = 0; i < voices.size();) {
            Voice& voice = voices[i];
            voice.position += step;
            if (voice.position < voice.end) {
                ++i;
                continue;
            }
            const double length = voice.clip->GetLengthSeconds();
            if (voice.main && emitter.settings.loop && length > 0.0) {
                // Keeps the overshoot so that loops do not drift: at length 2, a position of 2.04
                // becomes 0.04. No Seek is sent; the device has the loop flag in its output.
                voice.position = std::fmod(voice.position, length);
                // The end lies just short of the length, so the remainder can still be past it.
                // For 2 s at 1000 Hz the end is 1.9995, and 1.9997 comes through fmod unchanged;
                // it goes to 0.
                if (voice.position >= voice.end) voice.position = 0.0;
                ++i;
                continue;
            }
            device->Stop(voice.id);
            voices.erase(voices.begin() + std::ptrdiff_t(i));
        }
    }
}

void AudioMixer::Sync()
{
    for (Emitter& emitter : emitters) {
        if (!emitter.alive || emitter.voices.empty()) continue;
        // Worked out once per emitter, as its voices share position and settings and differ in
        // scale and looping.
        const Heard heard = Hear(emitter);
        for (Voice& voice : emitter.voices) {
            const VoiceOutput output = OutputOf(emitter, heard, voice);
            if (output == voice.sent) continue;
            voice.sent = output;
            device->Update(voice.id, output);
        }
    }
    device->EndFrame();
}

std::size_t AudioMixer::GetVoiceCount() const
{
    std::size_t count = 0;
    for (const Emitter& emitter : emitters)
        count += emitter.voices.size();
    return count;
}

AudioMixer::Emitter* AudioMixer::Find(EmitterId id) { return const_cast<Emitter*>(std::as_const(*this).Find(id)); }

// A default handle fails the range check, and a stale one fails on generation. The pointer holds
// until CreateEmitter next grows the vector, so don't keep it across that call.
const AudioMixer::Emitter* AudioMixer::Find(EmitterId id) const
{
    if (id.index >= emitters.size()) return nullptr;
    const Emitter& emitter = emitters[id.index];
    return emitter.alive && emitter.generation == id.generation ? &emitter : nullptr;
}

AudioMixer::Heard AudioMixer::Hear(const Emitter& emitter) const
{
    const EmitterSettings& settings = emitter.settings;
    Heard heard;
    const float blend = settings.spatialBlend;
    if (blend > 0.0f) {
        const AudioVector offset = Minus(emitter.position, listener.position);
        const float distance = Length(offset);
        // Blend moves the gain from 1 toward the full attenuation: 0.25 at blend 0.5 gives 1 -
        // 0.75 * 0.5 = 0.625.
        heard.gain = 1.0f + (Attenuation(settings, distance) - 1.0f) * blend;
        // At almost no distance there is no direction to divide out, so it stays zero and the
        // sound is heard in the middle.
        if (distance > 1e-4f) {
            // Projects the offset on the listener's axes. An offset of (3, 0, 4) with default axes
            // gives (0.6, 0, 0.8), and blend 0.5 turns that into (0.3, 0, 0.9).
            const AudioVector local{Dot(offset, listener.right) / distance, Dot(offset, listener.up) / distance,
                                    Dot(offset, listener.forward) / distance};
            // A partly placed sound leans toward straight ahead, where a flat one is heard.
            heard.direction = {local.x * blend, local.y * blend, local.z * blend + (1.0f - blend)};
        }
    }
    heard.gain *= settings.mute ? 0.0f : settings.volume * masterVolume;
    return heard;
}

VoiceOutput AudioMixer::OutputOf(const Emitter& emitter, const Heard& heard, const Voice& voice) const
{
    return VoiceOutput{heard.gain * voice.volumeScale, emitter.settings.pitch, voice.main && emitter.settings.loop,
                       heard.direction};
}

void AudioMixer::StartVoice(Emitter& emitter, AudioClipPtr clip, double offset, float volumeScale, bool main)
{
    Voice voice;
    voice.id = nextVoice++;
    // Read before the clip is moved away below. A clip shorter than half a sample gets an end of
    // 0, so the first Advance that reaches it finishes it.
    voice.end = std::max(clip->GetLengthSeconds() - 0.5 / clip->GetFrequency(), 0.0);
    voice.position = std::min(offset, voice.end);
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.main = main;
    // Needs the scale and main flag set above, since OutputOf reads both.
    voice.sent = OutputOf(emitter, Hear(emitter), voice);
    device->Start(voice.id, voice.clip, voice.position, voice.sent);
    voice.devicePaused = emitter.paused || listenerPaused;
    if (voice.devicePaused) device->SetPaused(voice.id, true);
    emitter.voices.push_back(std::move(voice));
}

void AudioMixer::StopVoices(Emitter& emitter, bool mainOnly)
{
    auto& voices = emitter.voices;
    for (std::size_t i = 0; i < voices.size();) {
        if (mainOnly && !voices[i].main) {
            ++i;
            continue;
        }
        device->Stop(voices[i].id);
        voices.erase(voices.begin() + std::ptrdiff_t(i));
    }
}

// Call after either pause changes. The device hears of a voice only when the combined state flips,
// so lifting the listener's pause leaves a paused emitter's voices untouched.
void AudioMixer::RefreshPause(Emitter& emitter)
{
    const bool paused = emitter.paused || listenerPaused;
    for (Voice& voice : emitter.voices)
        if (voice.devicePaused != paused) {
            voice.devicePaused = paused;
            device->SetPaused(voice.id, paused);
        }
}

}  // namespace engine
