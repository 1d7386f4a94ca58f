/*
 * Owns the run-time nav mesh of a level and answers path, ray and nearest-point queries on it.
 * Load feeds the tile set's layers to a tile cache, which builds the polygons that the query
 * object searches. Queries first snap their position to a polygon through FindPoly and give an
 * empty or blocked result when there is none nearby. Obstacles are recorded and queued when added
 * or removed; the mesh changes only when UpdateObstacles sends the queue to the tile cache and
 * runs it until it is up to date.
 */
#include "engine/nav/NavWorld.h"
#include "engine/core/Log.h"
#include "engine/nav/NavTileCacheSupport.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Size of the search's node pool; a path search that uses it up ends at the closest polygon it
// reached, which CalculatePath reports as partial.
constexpr int QueryNodes = 4096;
// The tile cache rebuilds at most 64 tiles per batch of requests and silently skips the rest; an obstacle touches
// at most 8 tiles, so batches of 8 never lose a tile.
constexpr int ObstaclesPerBatch = 8;
constexpr int MaxTileUpdatesPerFlush = 100000;  // a guard against a library that never reports up to date

// Relies on x, y and z lying next to each other in Vector3; the pointer is good only as long as
// the vector is.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 FromPtr(const float* p) { return {p[0], p[1], p[2]}; }

float Distance(Vector3 a, Vector3 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Smallest number of bits whose power of two covers the value: 1 gives 0, 48 gives 6 (64), and 64
// also gives 6.
int CeilLog2(unsigned int value)
{
    int bits = 0;
    while ((1u << bits) < value)
        ++bits;
    return bits;
}

}  // namespace

float NavPath::GetLength() const
{
    float length = 0.0f;
    // Starts at the second corner, so an empty path or a single corner has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Distance(corners[i - 1], corners[i]);
    return length;
}

std::unique_ptr<NavWorld> NavWorld::Create(std::shared_ptr<const NavTileSet> tiles)
{
    if (!tiles) {
        Log::Error("NavWorld: no tile set given; the level has no nav mesh.");
        return nullptr;
    }
    std::unique_ptr<NavWorld> world(new NavWorld(std::move(tiles)));
    // A world that fails to load is destroyed here with whatever it had already allocated.
    if (!world->Load()) return nullptr;
    return world;
}

NavWorld::NavWorld(std::shared_ptr<const NavTileSet> tiles) : tiles(std::move(tiles)) {}

NavWorld::~NavWorld() = default;

bool NavWorld::Load()
{
    const NavTileSet& set = *tiles;
    const NavBuildSettings& s = set.settings;
    // Layers of one tile share a grid cell, so reserve room for the tallest stack everywhere.
    const unsigned int maxTiles = unsigned(std::max(1, set.tilesX * set.tilesZ * set.maxLayersPerTile));
    // Tile and polygon indices share 22 bits. 48 tiles take 6 bits and leave 16, or 65536 polygons
    // per tile; the cap of 14 keeps at least 8 bits, or 256 polygons.
    const int tileBits = std::min(14, CeilLog2(maxTiles));
    const int polyBits = 22 - tileBits;  // 32-bit poly refs keep 10 bits of salt

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, Ptr(set.origin));
    meshParams.tileWidth = set.GetTileWorldSize();
    meshParams.tileHeight = set.GetTileWorldSize();
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, Ptr(set.origin));
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = s.tileSize;
    cacheParams.height = s.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentClimb;
    cacheParams.maxSimplificationError = s.maxSimplificationError;
    cacheParams.maxTiles = int(maxTiles);
    cacheParams.maxObstacles = s.maxObstacles;

    // The tile cache keeps plain pointers to these three helpers, so they are members that stay
    // alive with it, not locals.
    tileAlloc = std::make_unique<dtTileCacheAlloc>();
    compressor = std::make_unique<nav_detail::IdentityCompressor>();
    meshProcess = std::make_unique<nav_detail::WalkFlagProcess>();
    navMesh.reset(dtAllocNavMesh());
    tileCache.reset(dtAllocTileCache());
    query.reset(dtAllocNavMeshQuery());
    filter = std::make_unique<dtQueryFilter>();
    // Polygons without the walk flag, carved ones among them, do not exist for queries using this
    // filter.
    filter->setIncludeFlags(nav_detail::WalkFlag);
    filter->setExcludeFlags(0);
    // The order matters: allocations are tested before any init call touches them, and the query
    // is attached to a mesh that is already set up.
    if (!navMesh || !tileCache || !query || dtStatusFailed(navMesh->init(&meshParams)) ||
        dtStatusFailed(tileCache->init(&cacheParams, tileAlloc.get(), compressor.get(), meshProcess.get())) ||
        dtStatusFailed(query->init(navMesh.get(), QueryNodes))) {
        Log::Error("NavWorld: the navigation library refused the mesh parameters (" + std::to_string(maxTiles) +
                   " tiles); the level has no nav mesh.");
        return false;
    }

    int rejected = 0;
    for (const auto& layer : set.layers) {
        // Too short to hold the header that addTile reads, so it must not be passed on.
        if (layer.size() < sizeof(dtTileCacheLayerHeader)) {
            ++rejected;
            continue;
        }
        // The tile cache frees what it owns with dtFree, so it gets its own copy.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
        std::memcpy(data, layer.data(), layer.size());
        // The tile cache takes over the copy only when it accepts the tile; after a refusal the
        // copy is still ours to free.
        if (dtStatusFailed(tileCache->addTile(data, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            ++rejected;
        }
    }
    // Runs after all layers are in, since one call builds every layer stacked on that grid cell.
    for (int z = 0; z < set.tilesZ; ++z)
        for (int x = 0; x < set.tilesX; ++x)
            if (dtStatusFailed(tileCache->buildNavMeshTilesAt(x, z, navMesh.get()))) ++rejected;
    // Damaged tiles are reported but do not fail the load, so the rest of the level stays usable.
    if (rejected > 0)
        Log::Error("NavWorld: " + std::to_string(rejected) +
                   " tiles or tile layers are damaged and left out of the mesh.");
    return true;
}

Vector3 NavWorld::GetPlacementExtents() const
{
    const NavBuildSettings& s = GetSettings();
    // Reaches sideways at least 2 units: radius 0.4 gives 2, radius 0.8 gives 3.2. The vertical
    // reach is just the agent's height, which limits snapping to other floors.
    const float across = std::max(2.0f, s.agentRadius * 4.0f);
    return {across, s.agentHeight, across};
}

unsigned int NavWorld::FindPoly(Vector3 position, Vector3 halfExtents, Vector3* nearest) const
{
    dtPolyRef ref = 0;
    float point[3];
    // The library reports success even when the box holds no polygon, so the zero reference is
    // tested too. On failure the caller's nearest point is left as it was.
    if (dtStatusFailed(query->findNearestPoly(Ptr(position), Ptr(halfExtents), filter.get(), &ref, point)) || ref == 0)
        return 0;
    if (nearest) *nearest = FromPtr(point);
    return ref;
}

std::optional<Vector3> NavWorld::FindNearestPoint(Vector3 position, Vector3 halfExtents) const
{
    Vector3 nearest;
    if (FindPoly(position, halfExtents, &nearest) == 0) return std::nullopt;
    return nearest;
}

NavPath NavWorld::CalculatePath(Vector3 from, Vector3 to) const
{
    NavPath path;
    const Vector3 extents = GetPlacementExtents();
    Vector3 start, end;
    const dtPolyRef startRef = FindPoly(from, extents, &start);
    const dtPolyRef endRef = FindPoly(to, extents, &end);
    // With either end off the mesh, the path goes back without corners.
    if (startRef == 0 || endRef == 0) return path;

    dtPolyRef polys[MaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query->findPath(startRef, endRef, Ptr(start), Ptr(end), filter.get(), polys, &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    const bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search stopped short of the goal. The end is pulled onto the last polygon reached,
    // because the corner search below needs an end inside the chain of polygons.
    if (polys[polyCount - 1] != endRef) {
        float closest[3];
        query->closestPointOnPoly(polys[polyCount - 1], Ptr(end), closest, nullptr);
        end = FromPtr(closest);
    }

    float corners[MaxPathCorners * 3];
    int cornerCount = 0;
    // Pulls the polygon chain tight into corner points, start and end included, stored as three
    // floats each.
    if (dtStatusFailed(query->findStraightPath(Ptr(start), Ptr(end), polys, polyCount, corners, nullptr, nullptr,
                                               &cornerCount, MaxPathCorners)))
        return path;
    path.corners.reserve(std::size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(FromPtr(corners + i * 3));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

NavHit NavWorld::Raycast(Vector3 from, Vector3 to) const
{
    NavHit result;
    Vector3 start;
    const dtPolyRef startRef = FindPoly(from, GetPlacementExtents(), &start);
    // A start away from the mesh counts as blocked at once, with the hit at the given point.
    if (startRef == 0) {
        result.hit = true;
        result.position = from;
        return result;
    }
    dtPolyRef visited[MaxPathPolys];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = MaxPathPolys;
    query->raycast(startRef, Ptr(start), Ptr(to), filter.get(), 0, &hit);
    const dtPolyRef lastRef = hit.pathCount > 0 ? visited[hit.pathCount - 1] : startRef;

    // The library leaves t at a huge value when the ray meets no wall. Going from x 0 to 10, t
    // 0.25 stops at 2.5, while no hit uses 1 and ends at 10.
    result.hit = hit.t <= 1.0f;
    const float t = result.hit ? hit.t : 1.0f;
    Vector3 position{start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t, start.z + (to.z - start.z) * t};
    float height = position.y;
    // The ray runs across the mesh in plan view, so the height on the straight line may be above
    // or below the ground; the last polygon gives the real one. A point rounded just outside that
    // polygon has no height there and is moved to its closest point instead.
    if (dtStatusSucceed(query->getPolyHeight(lastRef, Ptr(position), &height)))
        position.y = height;
    else {
        float closest[3];
        query->closestPointOnPoly(lastRef, Ptr(position), closest, nullptr);
        position = FromPtr(closest);
    }
    result.position = position;
    // Measured from the snapped start, not from the position passed in.
    result.distance = Distance(start, position);
    if (result.hit) {
        Vector3 normal = FromPtr(hit.hitNormal);
        // Face the normal back along the ray, whichever way round the edge was stored.
        if (normal.x * (to.x - start.x) + normal.z * (to.z - start.z) > 0.0f)
            normal = {-normal.x, -normal.y, -normal.z};
        result.normal = normal;
    }
    return result;
}

std::optional<NavHit> NavWorld::SamplePosition(Vector3 position, float maxDistance) const
{
    // Written as a negated test so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return std::nullopt;
    Vector3 nearest;
    if (FindPoly(position, {maxDistance, maxDistance, maxDistance}, &nearest) == 0) return std::nullopt;
    const float distance = Distance(position, nearest);
    // The search area is a box whose corners lie beyond the radius. With a limit of 2, a point 1.5
    // away on both x and z is inside the box but 2.12 away, so it is dropped.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{true, nearest, {0.0f, 1.0f, 0.0f}, distance};
}

std::optional<NavHit> NavWorld::FindClosestEdge(Vector3 position, float maxDistance) const
{
    Vector3 start;
    const dtPolyRef startRef = FindPoly(position, GetPlacementExtents(), &start);
    if (startRef == 0 || !(maxDistance > 0.0f)) return std::nullopt;
    float distance = maxDistance;
    float wall[3] = {start.x, start.y, start.z};
    float normal[3] = {0.0f, 0.0f, 0.0f};
    // When no wall is in range the library hands back the search radius itself, so a distance at
    // the limit means nothing was found.
    if (dtStatusFailed(
            query->findDistanceToWall(startRef, Ptr(start), maxDistance, filter.get(), &distance, wall, normal)) ||
        distance >= maxDistance)
        return std::nullopt;
    return NavHit{true, FromPtr(wall), FromPtr(normal), distance};
}

std::optional<Vector3> NavWorld::RandomPoint(const std::function<float()>& random01) const
{
    // The library takes a plain function pointer, so the source is handed over through a thread-local.
    static thread_local const std::function<float()>* source = nullptr;
    // Set just before the call and cleared after it, because the pointer refers to the caller's
    // function and must not outlast this call.
    source = &random01;
    dtPolyRef ref = 0;
    float point[3];
    // The library expects values below 1, so a source that returns exactly 1 is lowered to the
    // largest float under it.
    const dtStatus status = query->findRandomPoint(
        filter.get(), [] { return std::clamp((*source)(), 0.0f, 0.99999994f); }, &ref, point);
    source = nullptr;
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    return FromPtr(point);
}

void NavWorld::VisitPolygons(const std::function<void(std::span<const Vector3> corners)>& visit) const
{
    const dtNavMesh& mesh = *navMesh;
    Vector3 corners[DT_VERTS_PER_POLYGON];
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Skips off-mesh links, which are not surfaces, and polygons without the walk flag.
            if (poly.getType() != DT_POLYTYPE_GROUND || !(poly.flags & nav_detail::WalkFlag)) continue;
            for (int v = 0; v < poly.vertCount; ++v)
                corners[v] = FromPtr(tile->verts + poly.verts[v] * 3);
            // The span points into a buffer reused for the next polygon, so a visitor must copy
            // corners it wants to keep.
            visit(std::span<const Vector3>(corners, poly.vertCount));
        }
    }
}

NavObstacleId NavWorld::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees)
{
    Obstacle obstacle;
    obstacle.box = true;
    obstacle.position = center;
    obstacle.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    obstacle.yawDegrees = yawDegrees;
    const NavObstacleId id = nextObstacleId++;
    obstacles.emplace(id, obstacle);
    // Queued only; the id is valid at once, but the mesh keeps its shape until UpdateObstacles.
    dirty.push_back(id);
    return id;
}

NavObstacleId NavWorld::AddCylinderObstacle(Vector3 bottomCenter, float radius, float height)
{
    Obstacle obstacle;
    obstacle.position = bottomCenter;
    obstacle.radius = std::fabs(radius);
    obstacle.height = std::fabs(height);
    const NavObstacleId id = nextObstacleId++;
    obstacles.emplace(id, obstacle);
    dirty.push_back(id);
    return id;
}

void NavWorld::RemoveObstacle(NavObstacleId id)
{
    const auto found = obstacles.find(id);
    // Unknown ids and second removals do nothing. The entry itself stays until the update, which
    // still needs its tile cache reference.
    if (found == obstacles.end() || !found->second.wanted) return;
    found->second.wanted = false;
    dirty.push_back(id);
}

void NavWorld::UpdateObstacles()
{
    int inBatch = 0;
    for (const NavObstacleId id : dirty) {
        const auto found = obstacles.find(id);
        // An id can be queued twice. If 7 is added and removed before an update, its first visit
        // erases the entry and its second finds nothing.
        if (found == obstacles.end()) continue;
        Obstacle& obstacle = found->second;
        if (!obstacle.wanted && obstacle.ref == 0) {
            obstacles.erase(found);  // added and removed before it was ever carved
            continue;
        }
        // A nonzero ref means the shape is in the tile cache; when that already matches what is
        // wanted, there is nothing to send.
        if (obstacle.wanted == (obstacle.ref != 0)) continue;
        // The cache is run before the next request goes in, so 20 changes are sent as batches of
        // 8, 8 and 4.
        if (inBatch == ObstaclesPerBatch) {
            RunTileCacheUntilDone();
            inBatch = 0;
        }
        if (SubmitObstacle(id, obstacle)) ++inBatch;
        // Covers a removal just sent as well as an add the tile cache refused, since
        // SubmitObstacle clears wanted for that. The obstacle reference is dead after this.
        if (!obstacle.wanted) obstacles.erase(id);
    }
    dirty.clear();
    // Finishes the last batch, which the loop leaves unprocessed.
    RunTileCacheUntilDone();
}

// Sends one add or remove request and returns whether it counts towards the batch; a refused add
// does not.
bool NavWorld::SubmitObstacle(NavObstacleId id, Obstacle& obstacle)
{
    if (!obstacle.wanted) {
        tileCache->removeObstacle(obstacle.ref);
        obstacle.ref = 0;
        return true;
    }
    // The tile cache marks the shape on the already eroded surface, so grow it by the agent radius to keep agents'
    // bodies out of it as well as their centres.
    const float grow = GetSettings().agentRadius;
    dtObstacleRef ref = 0;
    dtStatus status;
    if (obstacle.box) {
        const float yaw = obstacle.yawDegrees * 3.14159265358979f / 180.0f;
        // Only the sides grow, not the height: with agent radius 0.5, a half width of 1 carves
        // 1.5.
        const Vector3 half{obstacle.halfExtents.x + grow, obstacle.halfExtents.y, obstacle.halfExtents.z + grow};
        status = tileCache->addBoxObstacle(Ptr(obstacle.position), Ptr(half), yaw, &ref);
    } else {
        status = tileCache->addObstacle(Ptr(obstacle.position), obstacle.radius + grow, obstacle.height, &ref);
    }
    if (dtStatusFailed(status)) {
        // Logged once for this world, so a full pool does not fill the log with a line per
        // obstacle.
        if (!obstaclePoolFullLogged)
            Log::Error("NavWorld: obstacle " + std::to_string(id) + " cannot carve, all " +
                       std::to_string(GetSettings().maxObstacles) +
                       " obstacle slots are in use; it is ignored until re-added.");
        obstaclePoolFullLogged = true;
        obstacle.wanted = false;
        return false;
    }
    obstacle.ref = ref;
    return true;
}

void NavWorld::RunTileCacheUntilDone()
{
    bool upToDate = false;
    // One update call rebuilds at most one tile, so it is repeated until the cache reports nothing
    // left to do.
    for (int i = 0; i < MaxTileUpdatesPerFlush && !upToDate; ++i)
        if (dtStatusFailed(tileCache->update(0.0f, navMesh.get(), &upToDate))) {
            Log::Error("NavWorld: re-carving a tile failed; that tile keeps its previous shape.");
            break;
        }
}

}  // namespace engine
