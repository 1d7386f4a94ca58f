#pragma once
#include "engine/core/Vector3.h"
#include "engine/nav/NavOwners.h"
#include "engine/nav/NavTileSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class dtQueryFilter;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace engine {

enum class NavPathStatus
{
    Complete,
    Partial,  // the target cannot be reached; the path ends at the reachable point nearest to it
    Invalid
};

struct NavPath
{
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;  // start, every turn, end

    float GetLength() const;
};

/// A point found on the mesh: where, the surface or wall normal, and how far from the query's origin.
struct NavHit
{
    bool hit = false;
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
};

/// 0 is no obstacle.
using NavObstacleId = std::uint32_t;

/// One level's walkable surface at run time: the polygon mesh, the tile cache that obstacles carve into, and the
/// queries. The crowd and the components borrow it; it must outlive them.
class NavWorld
{
public:
    static constexpr int MaxPathPolys = 256;
    static constexpr int MaxPathCorners = 256;

    /// None (with an error line) when the tile set cannot be loaded.
    static std::unique_ptr<NavWorld> Create(std::shared_ptr<const NavTileSet> tiles);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    const NavBuildSettings& GetSettings() const { return tiles->settings; }
    /// Half size of the box searched for the mesh under an agent being placed.
    Vector3 GetPlacementExtents() const;

    // Queries. They are const but share one search buffer: call them from the game thread only.
    NavPath CalculatePath(Vector3 from, Vector3 to) const;
    /// Walks the surface from `from` (snapped to the mesh) toward `to`. `hit` is true when a wall stops it first,
    /// or when `from` is not on the mesh at all (then position is `from` and distance 0).
    NavHit Raycast(Vector3 from, Vector3 to) const;
    /// The nearest point of the mesh within `maxDistance` of `position`.
    std::optional<NavHit> SamplePosition(Vector3 position, float maxDistance) const;
    /// The nearest boundary edge within `maxDistance`, its normal pointing from the edge toward `position`.
    std::optional<NavHit> FindClosestEdge(Vector3 position, float maxDistance) const;
    /// A point picked uniformly by area; `random01` returns values in [0, 1).
    std::optional<Vector3> RandomPoint(const std::function<float()>& random01) const;
    /// The mesh point nearest `position` inside the placement box, or none.
    std::optional<Vector3> FindNearestPoint(Vector3 position, Vector3 halfExtents) const;

    /// Calls `visit` with the corners of every walkable polygon, for a debug overlay.
    void VisitPolygons(const std::function<void(std::span<const Vector3> corners)>& visit) const;

    // Carving. Changes queue up and take effect in UpdateObstacles, so an obstacle added and removed between two
    // updates costs nothing.
    NavObstacleId AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees);
    NavObstacleId AddCylinderObstacle(Vector3 bottomCenter, float radius, float height);
    void RemoveObstacle(NavObstacleId id);
    bool HasPendingObstacleChanges() const { return !dirty.empty(); }
    /// Carves and uncarves every queued change into the mesh.
    void UpdateObstacles();
    int GetObstacleCount() const { return int(obstacles.size()); }

    // The library objects, for the crowd.
    dtNavMesh& GetNavMesh() const { return *navMesh; }
    dtNavMeshQuery& GetQuery() const { return *query; }
    const dtQueryFilter& GetFilter() const { return *filter; }

private:
    struct Obstacle
    {
        bool box = false;
        Vector3 position;  // box centre, or cylinder base
        Vector3 halfExtents;
        float yawDegrees = 0.0f;
        float radius = 0.0f;
        float height = 0.0f;
        unsigned int ref = 0;  // the tile cache's handle once submitted
        bool wanted = true;
    };

    explicit NavWorld(std::shared_ptr<const NavTileSet> tiles);
    bool Load();
    bool SubmitObstacle(NavObstacleId id, Obstacle& obstacle);
    void RunTileCacheUntilDone();
    unsigned int FindPoly(Vector3 position, Vector3 halfExtents, Vector3* nearest) const;

    std::shared_ptr<const NavTileSet> tiles;
    std::unique_ptr<dtTileCacheAlloc> tileAlloc;
    std::unique_ptr<dtTileCacheCompressor> compressor;
    std::unique_ptr<dtTileCacheMeshProcess> meshProcess;
    nav_detail::NavMeshPtr navMesh;
    nav_detail::TileCachePtr tileCache;
    nav_detail::NavMeshQueryPtr query;
    std::unique_ptr<dtQueryFilter> filter;

    std::unordered_map<NavObstacleId, Obstacle> obstacles;
    std::vector<NavObstacleId> dirty;
    NavObstacleId nextObstacleId = 1;
    bool obstaclePoolFullLogged = false;
};

}  // namespace engine
