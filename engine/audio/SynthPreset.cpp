/*
 * Turns the JSON text of a sound preset into a SynthPreset, repairing bad fields rather than
 * giving up on the whole. Text that is not a JSON object yields no preset; below that, a wrong
 * value is clamped or replaced by a default, and a list item of the wrong kind is skipped. The
 * root's sample rate is read before the layers and the music because it limits their frequencies
 * and cutoffs. The readers borrow the parsed tree, so it has to outlive them.
 */
#include "engine/audio/SynthPreset.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {
using Json = nlohmann::json;

// Reads fields of one JSON object, logging each bad value once with the file and key, then keeping the default.
class FieldReader
{
public:
    // Keeps a reference to the object and a view of the source name, so both must outlive the
    // reader. A context that is not empty ends in a space, because Complain puts the key right
    // behind it.
    FieldReader(const Json& object, std::string_view source, std::string context)
        : object(object), source(source), context(std::move(context))
    {}

    // The fallback is returned without a range check, so defaults have to lie inside their own
    // limits. An absent key is silent, but a key set to null counts as a wrong type and is logged.
    float Number(const char* key, float fallback, float low, float high) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (!found->is_number()) {
            Complain(key, "is not a number");
            return fallback;
        }
        const float value = found->get<float>();
        if (value < low || value > high) {
            Complain(key, "is out of range [" + std::to_string(low) + ", " + std::to_string(high) + "]; clamped");
            return std::clamp(value, low, high);
        }
        return value;
    }

    // Clamps before it truncates, so the cast sees a value within the limits: with 1 to 64, 2.9
    // becomes 2 and 100 becomes 64.
    int Integer(const char* key, int fallback, int low, int high) const
    {
        return int(Number(key, float(fallback), float(low), float(high)));
    }

    bool Flag(const char* key, bool fallback) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (!found->is_boolean()) {
            Complain(key, "is not true or false");
            return fallback;
        }
        return found->get<bool>();
    }

    std::string Text(const char* key, std::string fallback) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (!found->is_string()) {
            Complain(key, "is not text");
            return fallback;
        }
        return found->get<std::string>();
    }

    // The match is exact and case-sensitive: "sine" is found, "Sine" gets the fallback. A value
    // that is not text ends in the same complaint as an unknown name.
    template <class Enum, std::size_t N>
    Enum Choice(const char* key, Enum fallback, const std::array<std::pair<const char*, Enum>, N>& names) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (found->is_string())
            for (const auto& [name, value] : names)
                if (found->get<std::string>() == name) return value;
        Complain(key, "is not a known name");
        return fallback;
    }

    // An absent key or a wrong type gives an empty list. Skipped items leave no gap, so [0, "x",
    // 7] becomes 0, 7 and later entries move forward. Numbers beyond 96 either way are clamped
    // without an error line.
    std::vector<float> Numbers(const char* key) const
    {
        std::vector<float> values;
        const auto found = object.find(key);
        if (found == object.end()) return values;
        if (!found->is_array()) {
            Complain(key, "is not a list");
            return values;
        }
        for (const auto& item : *found)
            if (item.is_number())
                values.push_back(std::clamp(item.get<float>(), -96.0f, 96.0f));
            else
                Complain(key, "holds something that is not a number; skipped");
        return values;
    }

    void Complain(const char* key, const std::string& what) const
    {
        Log::Error("Synth preset " + std::string(source) + ": " + context + "\"" + key + "\" " + what + ".");
    }

private:
    const Json& object;
    std::string_view source;
    std::string context;
};

// The array size has to equal the number of rows: a spare slot would hold a null name, which
// Choice would compare as a C string. A new waveform needs a row here before a preset can ask for
// it.
constexpr std::array<std::pair<const char*, Waveform>, 5> WaveNames{{{"sine", Waveform::Sine},
                                                                     {"square", Waveform::Square},
                                                                     {"triangle", Waveform::Triangle},
                                                                     {"saw", Waveform::Saw},
                                                                     {"noise", Waveform::Noise}}};
constexpr std::array<std::pair<const char*, FilterType>, 4> FilterNames{{{"none", FilterType::None},
                                                                         {"lowpass", FilterType::LowPass},
                                                                         {"highpass", FilterType::HighPass},
                                                                         {"bandpass", FilterType::BandPass}}};

// Passes each field's current value as its own fallback, so the defaults live in SynthLayer alone.
// Parse has already limited the sample rate to 8000 or more, so half of it is at least 4000; that
// keeps the cutoff limits in order for std::clamp and the default cutoff of 2000 inside them.
SynthLayer ParseLayer(const Json& object, std::string_view source, std::string context, int sampleRate)
{
    const FieldReader read(object, source, std::move(context));
    // At 22050 Hz this is 11025, so a cutoff of 12000 is lowered to 11025.
    const float nyquist = float(sampleRate) / 2.0f;
    SynthLayer layer;
    layer.wave = read.Choice("wave", layer.wave, WaveNames);
    layer.start = read.Number("start", layer.start, 0.0f, SynthPreset::MaxLength);
    layer.duration = read.Number("duration", layer.duration, 0.0f, SynthPreset::MaxLength);
    layer.frequency = read.Number("frequency", layer.frequency, 1.0f, float(sampleRate));
    // Zero is allowed here, unlike for the start frequency, because it means no sweep; cutoffEnd
    // follows the same rule.
    layer.frequencyEnd = read.Number("frequencyEnd", layer.frequencyEnd, 0.0f, float(sampleRate));
    layer.linearSweep = read.Flag("linearSweep", layer.linearSweep);
    layer.notes = read.Numbers("notes");
    layer.noteLength = read.Number("noteLength", layer.noteLength, 0.0f, SynthPreset::MaxLength);
    layer.duty = read.Number("duty", layer.duty, 0.01f, 0.99f);
    layer.vibratoRate = read.Number("vibratoRate", layer.vibratoRate, 0.0f, 100.0f);
    layer.vibratoDepth = read.Number("vibratoDepth", layer.vibratoDepth, 0.0f, 24.0f);
    layer.attack = read.Number("attack", layer.attack, 0.0f, SynthPreset::MaxLength);
    layer.decay = read.Number("decay", layer.decay, 0.0f, SynthPreset::MaxLength);
    layer.sustain = read.Number("sustain", layer.sustain, 0.0f, 1.0f);
    layer.release = read.Number("release", layer.release, 0.0f, SynthPreset::MaxLength);
    layer.filter = read.Choice("filter", layer.filter, FilterNames);
    layer.cutoff = read.Number("cutoff", layer.cutoff, 10.0f, nyquist);
    layer.cutoffEnd = read.Number("cutoffEnd", layer.cutoffEnd, 0.0f, nyquist);
    layer.resonance = read.Number("resonance", layer.resonance, 0.1f, 20.0f);
    layer.drive = read.Number("drive", layer.drive, 0.0f, 20.0f);
    layer.gain = read.Number("gain", layer.gain, 0.0f, 10.0f);
    layer.repeat = read.Integer("repeat", layer.repeat, 1, 64);
    layer.repeatInterval = read.Number("repeatInterval", layer.repeatInterval, 0.0f, SynthPreset::MaxLength);
    layer.repeatGain = read.Number("repeatGain", layer.repeatGain, 0.0f, 4.0f);
    layer.repeatPitch = read.Number("repeatPitch", layer.repeatPitch, -48.0f, 48.0f);
    return layer;
}

// An empty object still gives a MusicSpec with default timing and no tracks. A value that is not
// an object gives none, and the rest of the preset stays usable.
std::optional<MusicSpec> ParseMusic(const Json& object, std::string_view source, int sampleRate)
{
    if (!object.is_object()) {
        Log::Error("Synth preset " + std::string(source) + ": \"music\" is not an object; the preset has none.");
        return std::nullopt;
    }
    const FieldReader read(object, source, "music ");
    MusicSpec music;
    music.bpm = read.Number("bpm", music.bpm, 20.0f, 400.0f);
    music.bars = read.Integer("bars", music.bars, 1, 64);
    music.beatsPerBar = read.Integer("beatsPerBar", music.beatsPerBar, 1, 16);
    music.stepsPerBeat = read.Integer("stepsPerBeat", music.stepsPerBeat, 1, 16);
    const auto tracks = object.find("tracks");
    if (tracks == object.end() || !tracks->is_array()) return music;
    for (std::size_t index = 0; index < tracks->size(); ++index) {
        const Json& track = (*tracks)[index];
        // The index counts positions in the JSON list, so messages name the right entry even after
        // a skipped track has made music.tracks shorter.
        const std::string context = "music track " + std::to_string(index) + " ";
        if (!track.is_object()) {
            Log::Error("Synth preset " + std::string(source) + ": " + context + "is not an object; skipped.");
            continue;
        }
        // Starts with the default instrument, which stays when the track has no instrument object.
        // The pattern is stored as raw text; its tokens are not checked here.
        MusicTrack parsed;
        if (const auto instrument = track.find("instrument"); instrument != track.end() && instrument->is_object())
            parsed.instrument = ParseLayer(*instrument, source, context + "instrument ", sampleRate);
        parsed.pattern = FieldReader(track, source, context).Text("pattern", "");
        music.tracks.push_back(std::move(parsed));
    }
    return music;
}
}  // namespace

std::optional<SynthPreset> SynthPreset::Parse(std::string_view json, std::string_view source)
{
    // With exceptions switched off, a syntax error comes back as a discarded value instead of a
    // throw.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Synth preset " + std::string(source) + " is not a JSON object; no clip is made from it.");
        return std::nullopt;
    }
    const FieldReader read(root, source, "");
    SynthPreset preset;
    preset.sampleRate = read.Integer("sampleRate", preset.sampleRate, 8000, 48000);
    preset.peak = read.Number("peak", preset.peak, 0.0f, 1.0f);
    preset.length = read.Number("length", preset.length, 0.0f, MaxLength);
    // The lower limit of 0 keeps the conversion to unsigned from wrapping, and 1 << 30 fits an int
    // and is exact as a float.
    preset.seed = std::uint32_t(read.Integer("seed", int(preset.seed), 0, 1 << 30));
    if (const auto layers = root.find("layers"); layers != root.end()) {
        if (!layers->is_array())
            read.Complain("layers", "is not a list");
        else
            for (std::size_t index = 0; index < layers->size(); ++index) {
                const Json& layer = (*layers)[index];
                const std::string context = "layer " + std::to_string(index) + " ";
                if (layer.is_object())
                    preset.layers.push_back(ParseLayer(layer, source, context, preset.sampleRate));
                else
                    read.Complain("layers", "item " + std::to_string(index) + " is not an object; skipped");
            }
    }
    if (const auto music = root.find("music"); music != root.end())
        preset.music = ParseMusic(*music, source, preset.sampleRate);
    return preset;
}

}  // namespace engine
