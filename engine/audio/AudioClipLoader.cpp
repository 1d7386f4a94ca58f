/*
 * Tries a path such as "Audio/click" under the assets root with one extension after another and
 * loads the first regular file it finds, or returns null.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioAssets.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

std::shared_ptr<const engine::AudioClip> engine::ResourceLoader<const engine::AudioClip>::Load(std::string_view path)
{
    const std::filesystem::path base = engine::Resources::GetAssetsRoot() / std::string(path);
    // The same order as the audio module's own lookup: a recording replaces a generated sound.
    const std::array<std::string_view, 3> extensions = {".wav", ".ogg", engine::AudioAssets::PresetExtension};
    for (const std::string_view extension : extensions) {
        std::filesystem::path file = base;
        // Appended, not replaced, so a dot in the name survives: "door.open" becomes
        // "door.open.wav".
        file += std::string(extension);
        // With an error code, a check that fails counts as no file instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return engine::AudioAssets::LoadFile(file);
    }
    return nullptr;
}
