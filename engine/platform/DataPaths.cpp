/*
 * Finds the data folder and the assets folder and caches both in one process-wide state. A getter
 * resolves its folder on first use and then returns the stored path; a setter called earlier
 * replaces the search. Only the data folder is created, and a failure to create it is logged
 * rather than thrown. The getters return references into the shared state, so a reference must not
 * be kept across Reset.
 */
#include "engine/platform/DataPaths.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {
constexpr const char* AppName = "SteelHorde";
// How many folders above the executable may hold assets/: build trees put the binary a few levels down.
constexpr int AssetSearchDepth = 5;

struct PathState
{
    std::optional<std::filesystem::path> persistent;
    std::optional<std::filesystem::path> assets;
    bool persistentMade = false;  // the folder has been created (checked once, not at every use)
};

PathState& State()
{
    static PathState state;
    return state;
}

std::filesystem::path DefaultPersistentPath()
{
    // SDL allocates this string, so it is copied into the path and then released with SDL_free.
    if (char* pref = SDL_GetPrefPath("", AppName)) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    Log::Error(std::string("No per-user data folder (") + SDL_GetError() + "); using ./data instead");
    return std::filesystem::current_path() / "data";
}

std::optional<std::filesystem::path> ExecutableFolder()
{
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path path(base);
        SDL_free(base);
        return path;
    }
    return std::nullopt;
}

bool HoldsAssets(const std::filesystem::path& folder)
{
    // The error_code overload makes an unreadable folder count as holding no assets instead of
    // throwing. The empty check keeps an empty path from matching a settings.json in the working
    // directory.
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / "settings.json", error);
}
}  // namespace

std::filesystem::path DataPaths::FindAssets(const std::optional<std::filesystem::path>& executableFolder,
                                            const std::filesystem::path& builtIn)
{
    if (HoldsAssets(builtIn)) return builtIn;
    if (executableFolder) {
        std::filesystem::path at = *executableFolder;
        if (!at.has_filename()) at = at.parent_path();  // SDL ends the folder with a separator
        // Worked out before the loop moves the path upwards: for /opt/game/bin/ it lies under
        // /opt/game/share. With the trailing separator still there, parent_path would stop at
        // /opt/game/bin.
        const std::filesystem::path installed = at.parent_path() / "share" / AppName / "assets";
        // Depth 0 is the executable's own folder, so up to six folders are tried; the root is its
        // own parent and ends the climb early.
        for (int depth = 0; depth <= AssetSearchDepth && !at.empty(); ++depth) {
            if (HoldsAssets(at / "assets")) return at / "assets";
            if (at == at.parent_path()) break;
            at = at.parent_path();
        }
        if (HoldsAssets(installed)) return installed;
    }
    std::error_code error;
    return std::filesystem::current_path(error) / "assets";
}

const std::filesystem::path& DataPaths::GetPersistentDataPath()
{
    PathState& state = State();
    if (!state.persistent) state.persistent = DefaultPersistentPath();
    if (!state.persistentMade) {
        // Set before the attempt, so a failure is logged once and not retried at each use.
        state.persistentMade = true;
        std::error_code error;
        std::filesystem::create_directories(*state.persistent, error);
        if (error)
            Log::Error("Cannot create the data folder " + state.persistent->string() + ": " + error.message() +
                       "; writes there will fail");
    }
    return *state.persistent;
}

void DataPaths::SetPersistentDataPath(std::filesystem::path path)
{
    State().persistent = std::move(path);
    State().persistentMade = false;
}

const std::filesystem::path& DataPaths::GetAssetsPath()
{
    PathState& state = State();
    if (!state.assets) {
        // An environment value is taken as given, without looking for settings.json; an empty one
        // counts as unset.
        if (const char* fromEnv = std::getenv("SH_ASSETS_DIR"); fromEnv && *fromEnv)
            state.assets = fromEnv;
        else
            state.assets = FindAssets(ExecutableFolder(), SH_SOURCE_ASSETS_DIR);
    }
    return *state.assets;
}

void DataPaths::SetAssetsPath(std::filesystem::path path) { State().assets = std::move(path); }

void DataPaths::Reset() { State() = PathState{}; }

}  // namespace engine
