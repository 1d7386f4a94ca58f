#pragma once
#include <filesystem>
#include <optional>

namespace engine {

/// Where the app keeps its files: the persistent data folder (the player's save, preferences, caches) and the
/// read-only assets folder. Both are resolved once, on first use, unless set before.
class DataPaths
{
public:
    /// The persistent data folder; `--data-dir` sets it, else the platform's per-user folder of the app.
    /// It is created when missing.
    static const std::filesystem::path& GetPersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// The assets folder: SH_ASSETS_DIR, else FindAssets for the running executable and the source tree's
    /// assets/ compiled in at configure time.
    static const std::filesystem::path& GetAssetsPath();
    static void SetAssetsPath(std::filesystem::path path);

    /// The first folder holding settings.json of: `builtIn` (the source tree's assets/, for builds anywhere), an
    /// "assets" folder beside `executableFolder` or up to five folders above it (build trees), the installed
    /// layout's <prefix>/share/SteelHorde/assets beside <prefix>/bin; else ./assets.
    static std::filesystem::path FindAssets(const std::optional<std::filesystem::path>& executableFolder,
                                            const std::filesystem::path& builtIn);

    /// Forgets both folders so the next use resolves them again (tests).
    static void Reset();
};

}  // namespace engine
