#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Unpacks a zip archive into a folder, all or nothing: every entry is checked first (a path that is absolute,
// climbs out with "..", or names a link or a device refuses the whole archive), then everything is unpacked into a
// hidden folder beside the target and moved into place only once every entry has read back whole. A damaged or
// refused archive writes nothing into the folder; nothing is ever written outside it.
class ZipExtractor
{
public:
    // The error, or empty on success.
    [[nodiscard]] static std::string Extract(const std::filesystem::path& archive, const std::filesystem::path& folder);

    // The entry's path below the folder, or none when it would leave it. Both "/" and "\" separate folders.
    static std::optional<std::filesystem::path> SafeEntryPath(std::string_view entryName);
};

}  // namespace game
