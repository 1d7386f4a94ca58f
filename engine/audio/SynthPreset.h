#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform
{
    Sine,
    Square,
    Triangle,
    Saw,
    Noise  // sample-and-hold noise, a new value at each cycle of the layer's frequency
};

enum class FilterType
{
    None,
    LowPass,
    HighPass,
    BandPass
};

/// One sound of a preset: an oscillator through an envelope and a filter, started once or repeated.
struct SynthLayer
{
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // seconds from the clip's start
    float duration = 0.2f;  // seconds the note is held; the release follows it
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // the sweep's end over the held time; 0 = no sweep
    bool linearSweep = false;   // else exponential, which sounds even across octaves
    std::vector<float> notes;   // semitone offsets stepped through over the held time (arpeggio)
    float noteLength = 0.0f;    // seconds per offset; 0 spreads them over the held time
    float duty = 0.5f;          // square wave's high fraction
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.02f;  // seconds, except sustain (level)
    FilterType filter = FilterType::None;
    float cutoff = 2000.0f;
    float cutoffEnd = 0.0f;  // 0 = fixed cutoff
    float resonance = 0.707f;
    float drive = 0.0f;  // soft saturation amount, 0 = clean
    float gain = 1.0f;
    int repeat = 1;
    float repeatInterval = 0.1f;  // seconds between repeats
    float repeatGain = 1.0f;      // gain factor from one repeat to the next
    float repeatPitch = 0.0f;     // semitones added per repeat
};

/// A melodic or rhythmic line of a music preset. Pattern tokens, one per step: a note name ("C4", "F#3", "Bb2"),
/// "x" (the instrument's own frequency), "." (rest) or "-" (hold the previous note); "|" is ignored. The pattern
/// repeats to fill the piece.
struct MusicTrack
{
    SynthLayer instrument;
    std::string pattern;
};

struct MusicSpec
{
    float bpm = 120.0f;
    int bars = 4;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    std::vector<MusicTrack> tracks;
};

/// A recipe for a clip, read from a JSON file: layers of sound effects, or a few bars of music that loop without
/// a seam (the release tails wrap round to the start).
struct SynthPreset
{
    static constexpr float MaxLength = 60.0f;

    int sampleRate = 22050;
    float peak = 0.8f;    // the loudest sample after normalisation
    float length = 0.0f;  // seconds; 0 = up to the end of the last layer
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
    std::optional<MusicSpec> music;

    /// None, with an error line naming `source`, when the text is not a preset. Values out of range are clamped and
    /// unknown names fall back to defaults, each with an error line.
    static std::optional<SynthPreset> Parse(std::string_view json, std::string_view source);
};

}  // namespace engine
