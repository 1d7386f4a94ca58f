#pragma once
#include "engine/nav/NavGeometry.h"

#include <cmath>
#include <vector>

namespace nav_test {

// The shared little level: a 20 m square floor (top at y = 0) split along z = 0 by a wall 2 m high and 0.5 m thick,
// with a doorway between x = 6 and x = 8.
inline constexpr float DoorMinX = 6.0f;
inline constexpr float DoorMaxX = 8.0f;
inline constexpr float WallHalfThickness = 0.25f;

inline void AddFloor(engine::NavGeometry& geometry, float halfSize)
{
    geometry.AddBox({0.0f, -0.25f, 0.0f}, {halfSize, 0.25f, halfSize});
}

inline engine::NavGeometry WallWithDoor()
{
    engine::NavGeometry geometry;
    AddFloor(geometry, 10.0f);
    const float left = (-10.0f + DoorMinX) / 2.0f, right = (DoorMaxX + 10.0f) / 2.0f;
    geometry.AddBox({left, 1.0f, 0.0f}, {(DoorMinX + 10.0f) / 2.0f, 1.0f, WallHalfThickness});
    geometry.AddBox({right, 1.0f, 0.0f}, {(10.0f - DoorMaxX) / 2.0f, 1.0f, WallHalfThickness});
    return geometry;
}

// A quad as two triangles, corners in order a, b, c, d; wound so cross(b - a, c - a) is its front.
inline void AddQuad(engine::NavGeometry& geometry, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                    engine::Vector3 d)
{
    const std::vector<engine::Vector3> corners{a, b, c, d};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    geometry.AddTriangles(corners, indices);
}

}  // namespace nav_test
