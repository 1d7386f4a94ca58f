#pragma once
#include "engine/core/Vector3.h"
#include "engine/nav/NavBuildSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// A built nav mesh before it is loaded: the voxel layers of every tile, from which the runtime makes polygons and
/// into which obstacles carve. This is what the build cache keeps, in memory and on disk.
struct NavTileSet
{
    NavBuildSettings settings;
    Vector3 origin;  // minimum corner of tile (0, 0)
    int tilesX = 0;
    int tilesZ = 0;
    int maxLayersPerTile = 1;
    std::vector<std::vector<unsigned char>> layers;  // one blob per tile layer, headed by its tile coordinates

    float GetTileWorldSize() const { return float(settings.tileSize) * settings.cellSize; }

    std::vector<unsigned char> Serialize() const;
    /// None when the bytes are not a tile set of this format (a stale or damaged cache file).
    static std::optional<NavTileSet> Deserialize(std::span<const unsigned char> bytes);
};

}  // namespace engine
