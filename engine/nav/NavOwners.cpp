/*
 * Passes each object to the navigation library's matching free function, so that the owners in the
 * header need no more than forward declarations of the library's classes.
 */
#include "engine/nav/NavOwners.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>

namespace engine::nav_detail {

void FreeNavMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }
void FreeNavMeshQuery(dtNavMeshQuery* query) { dtFreeNavMeshQuery(query); }
void FreeTileCache(dtTileCache* cache) { dtFreeTileCache(cache); }
void FreeCrowd(dtCrowd* crowd) { dtFreeCrowd(crowd); }

}  // namespace engine::nav_detail
