#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthPreset.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Renders presets to mono clips. Deterministic: one preset always gives the same samples, so generated sounds
/// are the same on every machine and in every test.
class SoundSynth
{
public:
    static AudioClipPtr Render(const SynthPreset& preset, std::string name);
    /// A note name ("A4", "F#3", "Bb2") in Hz; none when the text is not a note.
    static std::optional<float> NoteFrequency(std::string_view note);
};

}  // namespace engine
