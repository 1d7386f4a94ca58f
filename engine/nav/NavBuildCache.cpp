/*
 * Looks up a tile set in three stages, cheapest first: recent results in memory, then a file in
 * the folder, then a real build. A 64-bit key made from the geometry and the settings names the
 * result in both places, so the stages share no other state. Each success passes through Remember,
 * which keeps the in-memory list ordered by last use, and a fresh build is also written to disk.
 * Disk trouble is logged and never stops a caller from getting a mesh.
 */
#include "engine/nav/NavBuildCache.h"
#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

NavBuildCache::NavBuildCache(std::filesystem::path folder) : folder(std::move(folder)) {}

std::shared_ptr<const NavTileSet> NavBuildCache::GetOrBuild(const NavGeometry& geometry,
                                                            const NavBuildSettings& settings)
{
    const std::uint64_t key = Key(geometry, settings);
    const auto found = std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.first == key; });
    if (found != entries.end()) {
        // Copies the shared pointer first, because Remember erases this entry and `found` is then
        // no longer valid.
        auto set = found->second;
        Remember(key, set);
        return set;
    }
    // Null means no folder, no file or unreadable contents; in the last case the Store below
    // replaces the bad file.
    if (auto loaded = Load(key)) {
        Remember(key, loaded);
        return loaded;
    }
    auto built = std::make_shared<const NavTileSet>(NavMeshBuilder::Build(geometry, settings));
    ++buildCount;
    Store(key, *built);
    Remember(key, built);
    return built;
}

std::uint64_t NavBuildCache::Key(const NavGeometry& geometry, const NavBuildSettings& settings)
{
    const std::uint64_t geometryHash = geometry.Hash();
    // Settings are sanitised before hashing, so raw values that sanitise alike share one key.
    const std::uint64_t settingsHash = NavMeshBuilder::Sanitize(settings).Hash();
    return nav_detail::HashValue(nav_detail::HashValue(nav_detail::HashSeed, geometryHash), settingsHash);
}

std::filesystem::path NavBuildCache::FileFor(std::uint64_t key) const
{
    char name[32];
    // Zero-padded to 16 hex digits: key 255 gives nav-00000000000000ff.bin, 24 characters, which
    // fits the buffer.
    std::snprintf(name, sizeof name, "nav-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

std::shared_ptr<const NavTileSet> NavBuildCache::Load(std::uint64_t key) const
{
    if (folder.empty()) return nullptr;
    const auto path = FileFor(key);
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto set = NavTileSet::Deserialize(bytes);
    if (!set) {
        Log::Error("NavBuildCache: " + path.string() + " is not a nav mesh cache file; building the mesh again.");
        return nullptr;
    }
    return std::make_shared<const NavTileSet>(std::move(*set));
}

void NavBuildCache::Store(std::uint64_t key, const NavTileSet& set) const
{
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto path = FileFor(key);
    auto temporary = path;
    temporary += ".tmp";
    const auto bytes = set.Serialize();
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushed before the check, since a buffered write may only fail here; a folder that could
        // not be created also ends up here. The enclosing block closes the file before the rename.
        if (!file.flush()) {
            Log::Error("NavBuildCache: could not write " + temporary.string() + "; the mesh is cached in memory only.");
            return;
        }
    }
    // Renaming over the old file means a reader never sees half a file.
    std::filesystem::rename(temporary, path, error);
    if (error)
        Log::Error("NavBuildCache: could not move " + temporary.string() + " into place (" + error.message() +
                   "); the mesh is cached in memory only.");
}

void NavBuildCache::Remember(std::uint64_t key, std::shared_ptr<const NavTileSet> set)
{
    // Dropping the old entry and appending moves a key to the back, so the front is the least
    // recently used. With 1,2,3,4 held, using 1 gives 2,3,4,1, and adding 5 then evicts 2.
    std::erase_if(entries, [key](const auto& e) { return e.first == key; });
    entries.emplace_back(key, std::move(set));
    if (entries.size() > MemoryEntries) entries.erase(entries.begin());
}

}  // namespace engine
