#pragma once
#include <filesystem>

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

    /// The assets folder: SH_ASSETS_DIR, else the nearest "assets" folder holding settings.json beside the
    /// executable or up to five folders above it (build trees), else ./assets.
    static const std::filesystem::path& GetAssetsPath();
    static void SetAssetsPath(std::filesystem::path path);

    /// Forgets both folders so the next use resolves them again (tests).
    static void Reset();
};

}  // namespace engine
