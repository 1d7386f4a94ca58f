#pragma once
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// RIFF/WAVE reading and writing. Reads integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits, with
/// the plain or the extensible header; writes 16-bit PCM.
class WavFile
{
public:
    /// None, with an error line naming `name`, when the data is not a WAVE file this reader understands.
    static AudioClipPtr Decode(std::string name, std::span<const std::byte> bytes);
    static std::vector<std::byte> Encode(int channels, int frequency, std::span<const float> samples);
    static std::vector<std::byte> Encode(const AudioClip& clip);
    /// False, with an error line, when the file cannot be written.
    static bool Write(const std::filesystem::path& path, int channels, int frequency, std::span<const float> samples);
};

}  // namespace engine
