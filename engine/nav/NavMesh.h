#pragma once
#include "engine/core/Vector3.h"
#include "engine/nav/NavWorld.h"

#include <optional>

namespace engine {

/// Queries on the loaded level's nav mesh (see NavWorld for each one's meaning). With no mesh loaded, Raycast
/// reports a hit at its start, paths are invalid and nothing is found.
class NavMesh
{
public:
    static NavHit Raycast(Vector3 from, Vector3 to);
    static std::optional<NavHit> SamplePosition(Vector3 position, float maxDistance);
    static NavPath CalculatePath(Vector3 from, Vector3 to);
    static std::optional<NavHit> FindClosestEdge(Vector3 position, float maxDistance = 100.0f);
};

}  // namespace engine
