/*
 * Turns level triangles into Detour tile cache layers using Recast. Build clamps the settings,
 * lays a grid of tiles over the geometry's bounds, classifies triangles by slope and sorts them
 * into the tiles they can affect. Each tile with triangles is then voxelised, filtered, eroded by
 * the agent's radius and split into layers, which are appended to one shared NavTileSet. A TileJob
 * carries the inputs common to the tiles, and a tile that fails is counted while the rest go on.
 */
#include "engine/nav/NavMeshBuilder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavTileCacheSupport.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {
namespace {

// Recast's errors go to our log; its progress lines and timers stay off.
class BuildContext final : public rcContext
{
public:
    // The base constructor's flag turns on logging and timers together, so the timers have to be
    // switched off separately.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        // A negative length would become a huge std::size_t, hence the floor at 0.
        if (category == RC_LOG_ERROR)
            Log::Error("Nav mesh build: " + std::string(message, std::size_t(std::max(length, 0))));
    }
};

// Recast objects must go back through Recast's own free functions. Holding them in unique_ptr with
// these deleters releases them on each early return.
struct HeightfieldDeleter
{
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactHeightfieldDeleter
{
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct LayerSetDeleter
{
    void operator()(rcHeightfieldLayerSet* set) const { rcFreeHeightfieldLayerSet(set); }
};

// Everything a tile's build reads, in voxel units where Recast wants them.
struct TileJob
{
    // Both references point at data owned by Build or its caller, which must outlive the job.
    const NavGeometry& geometry;
    // One entry per triangle, indexed by the same triangle numbers as the bins hold.
    const std::vector<unsigned char>& triangleAreas;
    rcConfig config;
    // World heights shared by the tiles, so their voxel columns start from the same base.
    float minY, maxY;
};

// Returns values in range unchanged and without logging.
float Clamped(float value, float low, float high, const char* name)
{
    if (value >= low && value <= high) return value;
    // NaN fails both comparisons above and would pass through std::clamp unchanged, so it is
    // mapped to the low limit. Infinities end at the nearer limit.
    const float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    Log::Error(std::string("NavBuildSettings: ") + name + " " + std::to_string(value) + " is out of range; using " +
               std::to_string(clamped) + ".");
    return clamped;
}

// Converts world sizes to voxels, rounding against the agent: height and radius up, climb down.
// With cells of 0.3 by 0.2, a radius of 0.5 becomes 2 cells, a height of 1.9 becomes 10 and a
// climb of 0.5 becomes 2. The bounds stay zero here because BuildTile passes its own to Recast.
rcConfig MakeConfig(const NavBuildSettings& s)
{
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentSlope;
    config.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = int(std::floor(s.agentClimb / s.cellHeight));
    config.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    config.maxSimplificationError = s.maxSimplificationError;
    config.tileSize = s.tileSize;
    // For a radius of 2 cells the border is 5, so a tile of 48 cells is voxelised as 58 by 58.
    config.borderSize = config.walkableRadius + 3;  // neighbouring geometry must reach into the tile's erosion
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.width;
    return config;
}

// Upward fronts within the slope limit are walkable; everything else only blocks.
std::vector<unsigned char> ClassifyTriangles(const NavGeometry& geometry, float slopeDegrees)
{
    // The slope limit becomes a minimum for the y part of the unit normal: 45 degrees gives about
    // 0.707, and steeper faces fall below it.
    const float minUp = std::cos(slopeDegrees * 3.14159265358979f / 180.0f);
    const auto& vertices = geometry.GetVertices();
    const auto& indices = geometry.GetIndices();
    std::vector<unsigned char> areas(std::size_t(geometry.GetTriangleCount()), RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        // Skipped triangles keep RC_NULL_AREA but are still rasterised later, so they block.
        if (geometry.GetAreas()[t] != NavArea::Walkable) continue;
        const Vector3 a = vertices[std::size_t(indices[t * 3])];
        const Vector3 b = vertices[std::size_t(indices[t * 3 + 1])];
        const Vector3 c = vertices[std::size_t(indices[t * 3 + 2])];
        const Vector3 e0 = b - a, e1 = c - a;
        // The game's clockwise fronts give this cross product its outward direction.
        const float nx = e0.y * e1.z - e0.z * e1.y;
        // For a = (0,0,0), b = (0,0,1), c = (1,0,0), which is clockwise seen from above, ny is 1 *
        // 1 - 0 * 0 = 1, so the face points up.
        const float ny = e0.z * e1.x - e0.x * e1.z;
        const float nz = e0.x * e1.y - e0.y * e1.x;
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // The length test keeps degenerate triangles from dividing by zero; they stay unwalkable.
        if (length > 0.0f && ny / length > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Triangle lists per tile, each triangle in every tile its bounds (grown by the border) overlap.
std::vector<std::vector<int>> BinTriangles(const NavGeometry& geometry, const NavTileSet& set, float border)
{
    // Stored row by row as z * tilesX + x, the same index Build uses to look a tile up.
    std::vector<std::vector<int>> bins(std::size_t(set.tilesX * set.tilesZ));
    const float tileWorld = set.GetTileWorldSize();
    const auto& vertices = geometry.GetVertices();
    const auto& indices = geometry.GetIndices();
    for (int t = 0; t < geometry.GetTriangleCount(); ++t) {
        float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = vertices[std::size_t(indices[std::size_t(t * 3 + k)])];
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        // The border makes a triangle land in tiles it only comes near. With tiles of 10, a border
        // of 1.5 and the origin at 0, a triangle from x = 11 to 12 covers (11 - 1.5) / 10 = 0.95
        // to 1.35, so it goes into tiles 0 and 1. Clamping drops the part of the border that
        // reaches past the grid.
        const int x0 = std::max(0, int(std::floor((minX - border - set.origin.x) / tileWorld)));
        const int x1 = std::min(set.tilesX - 1, int(std::floor((maxX + border - set.origin.x) / tileWorld)));
        const int z0 = std::max(0, int(std::floor((minZ - border - set.origin.z) / tileWorld)));
        const int z1 = std::min(set.tilesZ - 1, int(std::floor((maxZ + border - set.origin.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                bins[std::size_t(z * set.tilesX + x)].push_back(t);
    }
    return bins;
}

// Adds one of two groups to the heightfield: the NotWalkable triangles when marked is true, the
// others when it is false. Stops at the first failure.
bool RasterizeTriangles(BuildContext& context, const TileJob& job, const std::vector<int>& triangles, bool marked,
                        rcHeightfield& solid)
{
    const auto& vertices = job.geometry.GetVertices();
    const auto& indices = job.geometry.GetIndices();
    const auto& areas = job.geometry.GetAreas();
    // This is how many voxels apart two merged span tops may be for the walkable area to win. At 0
    // a walkable floor slightly below a marked top can't make that top walkable.
    const int mergeThreshold = marked ? 0 : job.config.walkableClimb;
    for (const int t : triangles) {
        // The comparison puts each triangle in exactly one of the two passes.
        if ((areas[std::size_t(t)] == NavArea::NotWalkable) != marked) continue;
        float corners[3][3];
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = vertices[std::size_t(indices[std::size_t(t * 3 + k)])];
            corners[k][0] = v.x;
            corners[k][1] = v.y;
            corners[k][2] = v.z;
        }
        if (!rcRasterizeTriangle(&context, corners[0], corners[1], corners[2], job.triangleAreas[std::size_t(t)], solid,
                                 mergeThreshold))
            return false;
    }
    return true;
}

// Floors inside a solid are not walkable; its top is (a span standing on the top lies a voxel above the limit).
void MarkSolids(BuildContext& context, const TileJob& job, rcCompactHeightfield& compact)
{
    // With ch 0.2, a solid from 0 to 3 clears heights from -0.4 to 2.6. A floor at its base is
    // caught, while one standing on its top at 3 is kept.
    const float top = 2.0f * job.config.ch;
    for (const NavSolid& solid : job.geometry.GetSolids()) {
        std::vector<float> corners;
        for (const Vector3& corner : solid.footprint)
            corners.insert(corners.end(), {corner.x, solid.minY, corner.z});
        // Recast takes the height range from the two explicit arguments, so the y stored with each
        // corner has no effect.
        rcMarkConvexPolyArea(&context, corners.data(), int(solid.footprint.size()), solid.minY - top, solid.maxY - top,
                             RC_NULL_AREA, compact);
    }
}

// Rasterises the tile's triangles into a solid heightfield, filters out places an agent can't
// stand, then builds the compact form that layers are cut from. Returns null as soon as a Recast
// step fails.
std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> VoxeliseTile(BuildContext& context, const TileJob& job,
                                                                              const std::vector<int>& triangles,
                                                                              const float* bmin, const float* bmax)
{
    const rcConfig& cfg = job.config;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Ordinary geometry first, where a walkable top within a step of another surface wins (a wall's foot stays
    // walkable). Then the marked triangles, which override whatever lies under their top.
    for (const bool marked : {false, true})
        if (!RasterizeTriangles(context, job, triangles, marked, *solid)) return nullptr;
    // This filter can make spans walkable, while the next two only take walkability away. Running
    // it first means the spans it adds are still checked for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return nullptr;
    // Solids must be marked before the erosion, so that the agent's radius is kept clear around
    // them as well as around walls.
    MarkSolids(context, job, *compact);
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return nullptr;
    return compact;
}

// Appends the tile's layers to the set; false when Recast failed (it has logged why).
bool BuildTile(BuildContext& context, const TileJob& job, const std::vector<int>& triangles, int tx, int tz,
               NavTileSet& set)
{
    const rcConfig& cfg = job.config;
    const float tileWorld = set.GetTileWorldSize();
    const float border = float(cfg.borderSize) * cfg.cs;
    // The box is grown by the border on each side. With a tile size of 14.4 and a border of 1.5,
    // tile 1 is voxelised from 12.9 to 30.3 past the origin.
    const float bmin[3] = {set.origin.x + float(tx) * tileWorld - border, job.minY,
                           set.origin.z + float(tz) * tileWorld - border};
    const float bmax[3] = {set.origin.x + float(tx + 1) * tileWorld + border, job.maxY,
                           set.origin.z + float(tz + 1) * tileWorld + border};
    const auto compact = VoxeliseTile(context, job, triangles, bmin, bmax);
    if (!compact) return false;
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&context, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
        return false;

    nav_detail::IdentityCompressor compressor;
    // Floors stacked above each other come out as separate layers, told apart by tlayer under the
    // same tile coordinates.
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's second tile axis runs along world z.
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The narrowing relies on Sanitize having capped tileSize so that the tile and both
        // borders fit in 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        // The set keeps its own copy of the bytes; Detour allocated the buffer, so dtFree must
        // release it.
        set.layers.emplace_back(data, data + size);
        dtFree(data);
    }
    // Keeps the highest layer count of any tile built so far.
    set.maxLayersPerTile = std::max(set.maxLayersPerTile, layers->nlayers);
    return true;
}

}  // namespace

// The order matters, because later limits are computed from values already clamped: cell sizes
// come first, then radius and height, then climb, which may not exceed the height.
NavBuildSettings NavMeshBuilder::Sanitize(const NavBuildSettings& settings)
{
    NavBuildSettings s = settings;
    s.cellSize = Clamped(s.cellSize, 0.01f, 2.0f, "cellSize");
    s.cellHeight = Clamped(s.cellHeight, 0.01f, 2.0f, "cellHeight");
    s.agentRadius = Clamped(s.agentRadius, 0.0f, 20.0f * s.cellSize, "agentRadius");
    s.agentHeight = Clamped(s.agentHeight, 3.0f * s.cellHeight, 100.0f, "agentHeight");
    s.agentClimb = Clamped(s.agentClimb, 0.0f, s.agentHeight, "agentClimb");
    s.agentSlope = Clamped(s.agentSlope, 0.0f, 89.0f, "agentSlope");
    s.maxSimplificationError = Clamped(s.maxSimplificationError, 0.1f, 10.0f, "maxSimplificationError");
    // A layer's side (tile plus borders) is stored in a byte.
    const int border = int(std::ceil(s.agentRadius / s.cellSize)) + 3;
    // With a radius of 0.5 and cells of 0.3 the border is ceil(1.67) + 3 = 5, so tileSize may
    // reach 245. The earlier cap of 20 cells on the radius keeps this upper limit well above 8.
    s.tileSize = int(Clamped(float(s.tileSize), 8.0f, float(255 - 2 * border), "tileSize"));
    s.maxObstacles = int(Clamped(float(s.maxObstacles), 1.0f, 65535.0f, "maxObstacles"));
    return s;
}

NavTileSet NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& requested)
{
    NavTileSet set;
    set.settings = Sanitize(requested);
    // Empty geometry still returns the clamped settings, and its bounds are never read.
    if (geometry.IsEmpty()) return set;
    const NavBuildSettings& s = set.settings;
    const Vector3 lo = geometry.GetBoundsMin(), hi = geometry.GetBoundsMax();
    set.origin = lo;
    const float tileWorld = set.GetTileWorldSize();
    // Rounds up so the last tile covers the remainder: a width of 30 with tiles of 14.4 needs 3.
    // Geometry with no extent along an axis would give 0, so at least one tile is kept.
    set.tilesX = std::max(1, int(std::ceil((hi.x - lo.x) / tileWorld)));
    set.tilesZ = std::max(1, int(std::ceil((hi.z - lo.z) / tileWorld)));

    const std::vector<unsigned char> areas = ClassifyTriangles(geometry, s.agentSlope);
    // The job refers to areas by reference, so that vector has to live until the loop ends. The
    // height range extends one agent height above the highest vertex.
    const TileJob job{geometry, areas, MakeConfig(s), lo.y, hi.y + s.agentHeight};
    // The border is turned into world units the same way as in BuildTile, so a bin holds what can
    // touch its tile's grown box.
    const auto bins = BinTriangles(geometry, set, float(job.config.borderSize) * s.cellSize);
    BuildContext context;
    int failed = 0;
    for (int z = 0; z < set.tilesZ; ++z)
        for (int x = 0; x < set.tilesX; ++x) {
            const auto& triangles = bins[std::size_t(z * set.tilesX + x)];
            // A tile with no triangles is skipped and does not count as a failure.
            if (!triangles.empty() && !BuildTile(context, job, triangles, x, z, set)) ++failed;
        }
    if (failed > 0)
        Log::Error("Nav mesh build: " + std::to_string(failed) + " tiles failed and are left without a mesh.");
    return set;
}

}  // namespace engine
