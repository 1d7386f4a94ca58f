#pragma once
#include <cstdint>

namespace engine {

/// How a nav mesh is voxelised and which agent it is made for. Distances in metres, the slope in degrees.
struct NavBuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;  // highest step an agent walks up
    float agentSlope = 45.0f;
    float cellSize = 1.0f / 6.0f;  // a third of the radius, so erosion by the radius stays in whole cells
    float cellHeight = 0.1f;
    int tileSize = 48;                    // cells per tile side: small tiles keep re-carving an obstacle cheap
    float maxSimplificationError = 1.3f;  // cells
    int maxObstacles = 1024;

    /// Changes whenever a field that alters the built mesh changes.
    std::uint64_t Hash() const;
};

}  // namespace engine
