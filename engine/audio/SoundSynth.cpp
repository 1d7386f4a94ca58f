/*
 * Builds a mono clip from a preset by turning effect layers and music tracks into lists of notes
 * and adding these up in one sample buffer. Render settles the length first, from the preset, the
 * music's bars or the last note's end. RenderNote then runs each note through oscillator or noise,
 * filter, drive and envelope, in that order. Each note gets the next seed, so the order of layers
 * and notes decides which noise a note hears. The peak is scaled only once all notes are in.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace engine {
namespace {
// One played instance of a layer: a repeat of an effect layer, or a note of a music track.
struct Note
{
    double start = 0.0;
    double gate = 0.0;  // held seconds
    float frequency = 440.0f;
    // 0 means that the pitch does not sweep.
    float frequencyEnd = 0.0f;
    float gain = 1.0f;
};

class Noise
{
public:
    // The odd multiplier gives different seeds different states, and the added 1 takes seed 0 to
    // state 1, since xorshift can never leave 0.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1; the middle value 2147483648 gives 0.
        return float(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// Direct form I biquad after the usual cookbook formulas; band-pass has unit gain at the centre.
class Biquad
{
public:
    // Changes only the coefficients and keeps the sample history, so a sweeping cutoff can be
    // updated within a note. The cutoff is held between 10 Hz and 0.45 of the rate, 19845 Hz at
    // 44100, which stays below half the rate.
    void Configure(FilterType type, float cutoff, float resonance, int sampleRate)
    {
        const double omega = 2.0 * std::numbers::pi * std::clamp(double(cutoff), 10.0, sampleRate * 0.45) / sampleRate;
        const double alpha = std::sin(omega) / (2.0 * resonance);
        const double cosine = std::cos(omega);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
        case FilterType::LowPass:
            // The input coefficients add up to 2 - 2 * cosine, as the feedback side does, so a
            // constant level passes with gain 1.
            b0 = b2 = (1.0 - cosine) / 2.0;
            b1 = 1.0 - cosine;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1.0 + cosine) / 2.0;
            b1 = -(1.0 + cosine);
            break;
        case FilterType::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterType::None:
            b0 = 1.0 + alpha;
            break;
        }
        const double a0 = 1.0 + alpha;
        c0 = b0 / a0;
        c1 = b1 / a0;
        c2 = b2 / a0;
        d1 = -2.0 * cosine / a0;
        d2 = (1.0 - alpha) / a0;
    }
    float Process(float input)
    {
        const double output = c0 * input + c1 * x1 + c2 * x2 - d1 * y1 - d2 * y2;
        x2 = x1;
        x1 = input;
        y2 = y1;
        y1 = output;
        return float(output);
    }

private:
    double c0 = 1, c1 = 0, c2 = 0, d1 = 0, d2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Envelope while the note is held: up to 1, down to sustain, then level. With attack 0.1, decay
// 0.2 and sustain 0.5, t = 0.2 gives 0.75. A zero attack or decay fails its test for t >= 0, so it
// is never divided by.
float AttackDecayLevel(const SynthLayer& layer, double t)
{
    if (t < layer.attack) return float(t / layer.attack);
    if (t < layer.attack + layer.decay) return float(1.0 - (1.0 - layer.sustain) * (t - layer.attack) / layer.decay);
    return layer.sustain;
}

// Expects a phase from 0 up to 1. The triangle starts at -1, crosses 0 at 0.25 and peaks at 0.5.
// Noise has no shape here; RenderNote makes it itself.
float Oscillate(Waveform wave, double phase, float duty)
{
    switch (wave) {
    case Waveform::Sine:
        return float(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
        return phase < duty ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return float(1.0 - 4.0 * std::abs(phase - 0.5));
    case Waveform::Saw:
        return float(2.0 * phase - 1.0);
    case Waveform::Noise:
        break;
    }
    return 0.0f;
}

// Pitch at t seconds into the note: sweep first, then the layer's note steps, then vibrato, the
// last two in semitones. The sweep ends with the gate and holds through the release. Halfway from
// 400 to 100 Hz, the linear sweep is at 250 and the other at 200.
double FrequencyAt(const SynthLayer& layer, const Note& note, double t)
{
    double frequency = note.frequency;
    if (note.frequencyEnd > 0.0f && note.gate > 0.0) {
        const double progress = std::min(t / note.gate, 1.0);
        frequency = layer.linearSweep ? note.frequency + (note.frequencyEnd - note.frequency) * progress
                                      : note.frequency * std::pow(double(note.frequencyEnd) / note.frequency, progress);
    }
    if (!layer.notes.empty()) {
        // Without a note length the steps share the gate evenly: 4 notes in 0.4 s last 0.1 s each.
        // Past the final step the last note holds.
        const double step = layer.noteLength > 0.0f ? layer.noteLength : note.gate / double(layer.notes.size());
        const auto index = step > 0.0 ? std::min(std::size_t(t / step), layer.notes.size() - 1) : 0;
        frequency *= std::exp2(layer.notes[index] / 12.0);
    }
    if (layer.vibratoDepth > 0.0f)
        frequency *= std::exp2(layer.vibratoDepth * std::sin(2.0 * std::numbers::pi * layer.vibratoRate * t) / 12.0);
    return frequency;
}

// Adds one note into `out`; with `wrap` the part past the end lands at the start, so a music loop has no seam.
void RenderNote(std::vector<float>& out, bool wrap, int sampleRate, const SynthLayer& layer, const Note& note,
                std::uint32_t seed)
{
    if (out.empty()) return;
    constexpr int FilterRefresh = 32;  // samples between cutoff updates of a sweeping filter
    const double total = note.gate + layer.release;
    const auto startSample = std::int64_t(std::llround(note.start * sampleRate));
    const auto count = std::int64_t(std::ceil(total * sampleRate));
    // The release fades from the level really reached, so a note let go during its attack does not
    // jump: a gate of 0.05 with an attack of 0.1 fades from 0.5.
    const float gateLevel = AttackDecayLevel(layer, note.gate);
    const auto size = std::int64_t(out.size());
    // Scales the driven signal so that an input of 1 still comes out as 1.
    const float driveNorm = layer.drive > 0.0f ? float(std::tanh(1.0 + layer.drive)) : 1.0f;

    Noise noise(seed);
    Biquad filter;
    float held = noise.Next();
    double phase = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t index = startSample + i;
        if (index >= size) {
            if (!wrap) break;
            // The remainder also covers a tail longer than the whole loop, which goes round more
            // than once.
            index %= size;
        }
        const double t = double(i) / sampleRate;
        // True at i = 0, so the filter is configured before its first sample.
        if (layer.filter != FilterType::None && i % FilterRefresh == 0) {
            const double progress = total > 0.0 ? t / total : 0.0;
            const float cutoff = layer.cutoffEnd > 0.0f
                                     ? float(layer.cutoff * std::pow(double(layer.cutoffEnd) / layer.cutoff, progress))
                                     : layer.cutoff;
            filter.Configure(layer.filter, cutoff, layer.resonance, sampleRate);
        }
        const double frequency = FrequencyAt(layer, note, t);
        // Phase is summed up step by step, not taken as frequency times t, so a changing pitch
        // bends the wave without a jump.
        phase += frequency / sampleRate;
        const bool wrapped = phase >= 1.0;
        phase -= std::floor(phase);

        float sample = 0.0f;
        if (layer.wave == Waveform::Noise) {
            // Noise holds one random value per cycle, so a lower frequency sounds coarser. From
            // half the sample rate up, 22050 Hz at 44100, each sample gets a new value.
            if (wrapped || frequency * 2.0 >= sampleRate) held = noise.Next();
            sample = held;
        } else {
            sample = Oscillate(layer.wave, phase, layer.duty);
        }
        if (layer.filter != FilterType::None) sample = filter.Process(sample);
        if (layer.drive > 0.0f) sample = float(std::tanh(sample * (1.0f + layer.drive))) / driveNorm;

        const float level = t < note.gate          ? AttackDecayLevel(layer, t)
                            : layer.release > 0.0f ? float(gateLevel * (1.0 - (t - note.gate) / layer.release))
                                                   : 0.0f;
        out[std::size_t(index)] += sample * level * note.gain;
    }
}

// One note per repeat, with pitch and gain changing by a fixed ratio: repeatPitch 12 doubles the
// frequency each time, and repeatGain 0.5 gives 1, 0.5, 0.25. An end frequency of 0 stays 0, so no
// sweep appears.
std::vector<Note> EffectNotes(const SynthLayer& layer)
{
    std::vector<Note> notes;
    for (int r = 0; r < layer.repeat; ++r) {
        const float ratio = float(std::exp2(r * layer.repeatPitch / 12.0));
        notes.push_back(Note{layer.start + double(r) * layer.repeatInterval, layer.duration, layer.frequency * ratio,
                             layer.frequencyEnd * ratio, layer.gain * float(std::pow(layer.repeatGain, r))});
    }
    return notes;
}

// Reads the pattern one token per step and starts it over until the bars are full; "|" is only for
// the eye. At 120 bpm with 4 steps per beat a step is 0.125 s, and 2 bars of 4 beats are 32 steps,
// so 16 tokens play twice. Timing comes from the steps, not from the instrument's start, duration
// or repeat.
std::vector<Note> TrackNotes(const MusicSpec& music, const MusicTrack& track, const std::string& name)
{
    std::vector<std::string> tokens;
    std::istringstream words(track.pattern);
    for (std::string word; words >> word;)
        if (word != "|") tokens.push_back(word);
    std::vector<Note> notes;
    if (tokens.empty()) return notes;

    const SynthLayer& instrument = track.instrument;
    // Kept as a ratio so that each note sweeps by the same interval: an instrument going from 400
    // to 200 Hz takes a 440 Hz note to 220.
    const float sweepRatio = instrument.frequencyEnd > 0.0f ? instrument.frequencyEnd / instrument.frequency : 0.0f;
    const double stepLength = 60.0 / music.bpm / music.stepsPerBeat;
    const int steps = music.bars * music.beatsPerBar * music.stepsPerBeat;
    bool complained = false;
    for (int step = 0; step < steps; ++step) {
        const std::string& token = tokens[std::size_t(step) % tokens.size()];
        if (token == "-") {
            // Extends the last note only if it still reaches this step, so "-" after a rest stays
            // silent. The small margin absorbs rounding in the summed gate.
            if (!notes.empty() && notes.back().start + notes.back().gate >= step * stepLength - 1e-9)
                notes.back().gate += stepLength;
            continue;
        }
        if (token == ".") continue;
        std::optional<float> frequency = token == "x" ? instrument.frequency : SoundSynth::NoteFrequency(token);
        if (!frequency) {
            if (!complained)
                Log::Error("Synth preset " + name + ": the music pattern token '" + token +
                           "' is not a note, x, . or -; it is played as a rest.");
            complained = true;
            continue;
        }
        notes.push_back(Note{step * stepLength, stepLength, *frequency, *frequency * sweepRatio, instrument.gain});
    }
    return notes;
}

// Raises quiet sounds as well as lowering loud ones: a loudest value of 3 with peak 0.9 scales by
// 0.3. Silence is left alone, as it would divide by zero.
void Normalize(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& sample : samples)
        sample *= scale;
}
}  // namespace

AudioClipPtr SoundSynth::Render(const SynthPreset& preset, std::string name)
{
    const int rate = preset.sampleRate;
    // Points into `preset`, which must stay unchanged until the last note is rendered.
    std::vector<std::pair<const SynthLayer*, std::vector<Note>>> voices;
    for (const SynthLayer& layer : preset.layers)
        voices.emplace_back(&layer, EffectNotes(layer));
    double end = 0.0;
    if (preset.music)
        for (const MusicTrack& track : preset.music->tracks)
            voices.emplace_back(&track.instrument, TrackNotes(*preset.music, track, name));
    for (const auto& [layer, notes] : voices)
        for (const Note& note : notes)
            end = std::max(end, note.start + note.gate + layer->release);

    const bool loops = preset.music.has_value();
    double length = preset.length > 0.0f ? preset.length : end;
    // A loop is as long as its bars, not its last tail: 4 bars of 4 beats at 120 bpm make 8 s, and
    // a release beyond that wraps to the start.
    if (loops && preset.length <= 0.0f)
        length = preset.music->bars * preset.music->beatsPerBar * 60.0 / preset.music->bpm;
    length = std::min(length, double(SynthPreset::MaxLength));

    std::vector<float> samples(std::size_t(std::ceil(length * rate)), 0.0f);
    std::uint32_t seed = preset.seed;
    for (const auto& [layer, notes] : voices)
        for (const Note& note : notes)
            RenderNote(samples, loops, rate, *layer, note, seed++);
    Normalize(samples, preset.peak);
    return AudioClip::FromFloat(std::move(name), 1, rate, std::move(samples));
}

// Takes a letter in either case, an optional # or b, and an octave; anything else gives none. "A4"
// is semitone 9 in octave 4, so 12 * 5 + 9 = 69, which is 440 Hz. An accidental may cross the
// octave: "Cb4" gives 59, the same as "B3".
std::optional<float> SoundSynth::NoteFrequency(std::string_view note)
{
    static constexpr int Semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return std::nullopt;
    const char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = Semitones[letter - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    const std::string_view octaveText = note.substr(at);
    // Two characters at most, so octaves run from -9 to 99.
    if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
    int octave = 0;
    bool negative = false;
    for (std::size_t i = 0; i < octaveText.size(); ++i) {
        if (i == 0 && octaveText[i] == '-' && octaveText.size() == 2)
            negative = true;
        else if (std::isdigit(static_cast<unsigned char>(octaveText[i])))
            octave = octave * 10 + (octaveText[i] - '0');
        else
            return std::nullopt;
    }
    if (negative) octave = -octave;
    const int midi = 12 * (octave + 1) + semitone;
    return float(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace engine
