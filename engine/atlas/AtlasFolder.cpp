/*
 * Picks the folder of the packed atlases by trying candidates in order and taking the first that
 * exists. Get looks at the environment and otherwise hands the executable's folder to Find, which
 * searches the disk. The result may be a folder that does not exist, since the first candidate is
 * also the fallback.
 */
#include "engine/atlas/AtlasFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr int SearchDepth = 4;  // folders above <exe dir>/.. that may hold the build tree's atlases

std::filesystem::path ExecutableFolder()
{
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder = std::filesystem::path(base).parent_path();  // SDL ends it with a separator
        SDL_free(base);
        return folder;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path AtlasFolder::Get()
{
    // An empty variable counts as unset.
    if (const char* fromEnvironment = std::getenv("SH_ATLAS_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return Find(ExecutableFolder());
}

std::filesystem::path AtlasFolder::Find(const std::filesystem::path& executableFolder)
{
    const std::filesystem::path beside = executableFolder.parent_path() / "atlases";
    std::error_code error;
    std::filesystem::path at = beside.parent_path();
    // From /w/build/app this tries /w/build/atlases, /w/atlases and /atlases, and stops at the
    // root, which is its own parent.
    for (int depth = 0; depth <= SearchDepth && !at.empty(); ++depth) {
        // With the error code overload, a folder that cannot be queried counts as absent and does
        // not throw.
        if (std::filesystem::is_directory(at / "atlases", error)) return at / "atlases";
        if (at == at.parent_path()) break;
        at = at.parent_path();
    }
    const std::filesystem::path installed = executableFolder.parent_path() / "share" / "SteelHorde" / "atlases";
    if (std::filesystem::is_directory(installed, error)) return installed;
    return beside;
}

}  // namespace engine
