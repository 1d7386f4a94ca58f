/*
 * Finds a clip's file and decodes it from memory. Load tries the extensions in turn and gives the
 * first file that exists to LoadFile, which reads it whole and passes the bytes to Decode. Decode
 * chooses the decoder by the leading bytes, so a file's extension matters for finding it and
 * naming the clip but not for reading it.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthPreset.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {
namespace {
std::optional<std::vector<std::byte>> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::byte> bytes;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the floor of 0 keeps the cast from turning that into a huge size.
    bytes.resize(std::size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A read that comes up short sets the fail bit, so a partly read file is not passed on.
    if (!in) return std::nullopt;
    return bytes;
}

std::string ClipName(const std::filesystem::path& file)
{
    std::string name = file.filename().string();
    // stem() drops only the last extension and would leave "click.synth" of "click.synth.json", so
    // the preset's double extension is cut off whole.
    if (name.ends_with(AudioAssets::PresetExtension))
        return name.substr(0, name.size() - AudioAssets::PresetExtension.size());
    return file.stem().string();
}

// The length is compared first, so memcmp does not read past the end of a short file.
bool StartsWith(std::span<const std::byte> bytes, const char* magic)
{
    const std::size_t length = std::strlen(magic);
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}
}  // namespace

AudioClipPtr AudioAssets::Load(const std::filesystem::path& assetsRoot, std::string_view clipPath)
{
    static constexpr std::array<std::string_view, 3> Extensions{".wav", ".ogg", PresetExtension};
    for (const std::string_view extension : Extensions) {
        std::filesystem::path file = assetsRoot / std::filesystem::path(clipPath);
        // Appended, not replaced, so a dot in the clip path survives: "Audio/step.1" becomes
        // "Audio/step.1.wav".
        file += std::filesystem::path(extension);
        std::error_code error;
        // The first file that exists settles it; if it does not decode, later extensions are not
        // tried.
        if (std::filesystem::is_regular_file(file, error)) return LoadFile(file);
    }
    Log::Error("No sound file for " + std::string(clipPath) + " under " + assetsRoot.string() +
               " (.wav, .ogg or .synth.json); the clip is none.");
    return nullptr;
}

AudioClipPtr AudioAssets::LoadFile(const std::filesystem::path& file)
{
    const auto bytes = ReadBytes(file);
    if (!bytes) {
        Log::Error("Could not read the sound file " + file.string() + "; the clip is none.");
        return nullptr;
    }
    return Decode(ClipName(file), *bytes);
}

AudioClipPtr AudioAssets::Decode(std::string name, std::span<const std::byte> bytes)
{
    if (StartsWith(bytes, "RIFF")) return WavFile::Decode(std::move(name), bytes);
    if (StartsWith(bytes, "OggS")) return OggVorbisFile::Decode(std::move(name), bytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A preset is known by '{' as its first character after blanks. The npos test guards the index
    // for text that is empty or all blanks.
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos && text[text.find_first_not_of(" \t\r\n")] == '{') {
        // Parse still needs the name, so it is moved away only in the render call after it.
        const auto preset = SynthPreset::Parse(text, name);
        return preset ? SoundSynth::Render(*preset, std::move(name)) : nullptr;
    }
    Log::Error("The sound '" + name + "' is neither WAVE, OGG nor a synth preset; the clip is none.");
    return nullptr;
}

}  // namespace engine
