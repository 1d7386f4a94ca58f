#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file helpers. Every failure writes one error line naming the file and returns nullopt or false;
/// nothing throws.
class File
{
public:
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    [[nodiscard]] static bool IsDirectory(const std::filesystem::path& path);
    /// Creates the folder and its parents when missing; true when it exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path);

    [[nodiscard]] static std::optional<std::string> ReadText(const std::filesystem::path& path);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    /// Truncates and writes in place: a crash midway leaves a broken file. Use ReplaceAtomically for anything
    /// that must survive one.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    /// Replaces the file so that, whatever instant the process dies at, the path holds either the old content or
    /// the new one. With `keepBackup` the old content is also kept as BackupPath(path).
    static bool ReplaceAtomically(const std::filesystem::path& path, std::string_view content, bool keepBackup = false);
    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    static bool Remove(const std::filesystem::path& path);
    /// Renames within one file system (moves a damaged file aside).
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    /// Regular files directly in `folder` whose name matches a shell pattern ("*.png"), sorted by name.
    /// A missing folder gives an empty list without an error.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view pattern = "*");
};

}  // namespace engine
