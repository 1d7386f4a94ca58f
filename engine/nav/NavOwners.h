#pragma once
#include <memory>

// Unique owners for the navigation library's objects: each is made and freed by the library's own pair of functions.
class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;

namespace engine::nav_detail {

void FreeNavMesh(dtNavMesh* mesh);
void FreeNavMeshQuery(dtNavMeshQuery* query);
void FreeTileCache(dtTileCache* cache);
void FreeCrowd(dtCrowd* crowd);

template <class T, void (*Free)(T*)>
struct LibraryDeleter
{
    void operator()(T* object) const { Free(object); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, LibraryDeleter<dtNavMesh, FreeNavMesh>>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, LibraryDeleter<dtNavMeshQuery, FreeNavMeshQuery>>;
using TileCachePtr = std::unique_ptr<dtTileCache, LibraryDeleter<dtTileCache, FreeTileCache>>;
using CrowdPtr = std::unique_ptr<dtCrowd, LibraryDeleter<dtCrowd, FreeCrowd>>;

}  // namespace engine::nav_detail
