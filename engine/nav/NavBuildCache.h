#pragma once
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileSet.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Built tile sets by a hash of the geometry and the settings, so reloading a level skips the build. Keeps the
/// last few in memory and, when given a folder, one file per level there for the next run.
class NavBuildCache
{
public:
    static constexpr std::size_t MemoryEntries = 4;

    /// With an empty folder nothing is written to disk.
    explicit NavBuildCache(std::filesystem::path folder = {});

    std::shared_ptr<const NavTileSet> GetOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings);
    static std::uint64_t Key(const NavGeometry& geometry, const NavBuildSettings& settings);
    void ClearMemory() { entries.clear(); }
    /// Builds run so far (cache misses).
    int GetBuildCount() const { return buildCount; }

private:
    std::filesystem::path FileFor(std::uint64_t key) const;
    std::shared_ptr<const NavTileSet> Load(std::uint64_t key) const;
    void Store(std::uint64_t key, const NavTileSet& set) const;
    void Remember(std::uint64_t key, std::shared_ptr<const NavTileSet> set);

    std::filesystem::path folder;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const NavTileSet>>> entries;  // most recent last
    int buildCount = 0;
};

}  // namespace engine
