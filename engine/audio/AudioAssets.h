#pragma once
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Finds and loads clips under the assets folder. A clip path such as "Audio/click" is looked up as a recorded file
/// first (.wav, then .ogg) and as a synthesiser preset (.synth.json) last, so a recording replaces a generated
/// sound just by being there.
class AudioAssets
{
public:
    static constexpr std::string_view PresetExtension = ".synth.json";

    /// None, with one error line naming the path, when no file of the path loads.
    static AudioClipPtr Load(const std::filesystem::path& assetsRoot, std::string_view clipPath);
    /// One file, by its content (RIFF, OGG or a preset's JSON); the clip is named after the file without extension.
    static AudioClipPtr LoadFile(const std::filesystem::path& file);
    static AudioClipPtr Decode(std::string name, std::span<const std::byte> bytes);
};

}  // namespace engine
