/*
 * Collects a level's triangles, their area types and the insides of solid boxes into flat lists,
 * and tracks the bounds as vertices arrive. AddBox builds on the other two adders: its faces go in
 * as triangles and, when walkable, its inside as a solid. Indices and areas grow together, three
 * indices to one area, and Hash folds all the lists into the value that the build cache uses.
 */
#include "engine/nav/NavGeometry.h"
#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace engine {

void NavGeometry::AddTriangles(std::span<const Vector3> newVertices, std::span<const int> newIndices, NavArea area)
{
    if (newIndices.size() % 3 != 0)
        Log::Error("NavGeometry: " + std::to_string(newIndices.size()) +
                   " indices is not a whole number of triangles; the last partial triangle is dropped.");
    // Taken before the new vertices are appended, as incoming indices count from their own list:
    // with 8 vertices stored, index 2 becomes 10.
    const int base = int(vertices.size());
    for (const Vector3& vertex : newVertices) {
        // The first vertex seeds the bounds; starting from the origin would stretch them to
        // include it.
        if (vertices.empty() && areas.empty()) {
            boundsMin = vertex;
            boundsMax = vertex;
        }
        boundsMin = {std::min(boundsMin.x, vertex.x), std::min(boundsMin.y, vertex.y), std::min(boundsMin.z, vertex.z)};
        boundsMax = {std::max(boundsMax.x, vertex.x), std::max(boundsMax.y, vertex.y), std::max(boundsMax.z, vertex.z)};
        vertices.push_back(vertex);
    }
    int skipped = 0;
    // Whole triangles only: 7 indices give two, and the seventh is ignored. Writing i + 2 on the
    // left also avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 0; i + 2 < newIndices.size(); i += 3) {
        const int a = newIndices[i], b = newIndices[i + 1], c = newIndices[i + 2];
        const int count = int(newVertices.size());
        // Checked against this call's vertices, so a bad index cannot reach into an earlier mesh.
        // A skipped triangle adds neither indices nor an area, which keeps the two lists in step.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        indices.insert(indices.end(), {base + a, base + b, base + c});
        areas.push_back(area);
    }
    if (skipped > 0)
        Log::Error("NavGeometry: " + std::to_string(skipped) +
                   " triangles index past their vertex list and are left out of the nav mesh.");
}

void NavGeometry::AddBox(Vector3 center, Vector3 halfExtents, NavArea area)
{
    const Vector3 axes[3] = {{halfExtents.x, 0, 0}, {0, halfExtents.y, 0}, {0, 0, halfExtents.z}};
    std::vector<Vector3> corners;
    std::vector<int> faces;
    // Face along axis n with tangents u, v where cross(u, v) points along +n; the corner order a, b, c, d then
    // gives triangles whose cross(b - a, c - a) is the outward normal, i.e. fronts wound clockwise from outside.
    const int tangents[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    // Corners are not shared between faces: six faces of four give 24 vertices and 12 triangles.
    // For the top face u is z and v is x, and cross(z, x) points up.
    for (int n = 0; n < 3; ++n) {
        for (const float side : {1.0f, -1.0f}) {
            const Vector3 normal = axes[n] * side;
            Vector3 u = axes[tangents[n][0]];
            Vector3 v = axes[tangents[n][1]];
            // Swapping the tangents reverses their cross product, so the opposite face also points
            // outward.
            if (side < 0) std::swap(u, v);
            const Vector3 faceCenter = center + normal;
            const int first = int(corners.size());
            corners.push_back(faceCenter - u - v);
            corners.push_back(faceCenter + u - v);
            corners.push_back(faceCenter + u + v);
            corners.push_back(faceCenter - u + v);
            faces.insert(faces.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    AddTriangles(corners, faces, area);
    // A box that is not walkable adds its faces only.
    if (area != NavArea::Walkable) return;
    const Vector3 low = center - halfExtents, high = center + halfExtents;
    const Vector3 footprint[4] = {
        {low.x, low.y, low.z}, {high.x, low.y, low.z}, {high.x, low.y, high.z}, {low.x, low.y, high.z}};
    AddSolid(footprint, low.y, high.y);
}

void NavGeometry::AddSolid(std::span<const Vector3> footprint, float minY, float maxY)
{
    // Fewer than three corners enclose no area. The negated test also turns away NaN heights,
    // along with flat or inverted ones.
    if (footprint.size() < 3 || !(maxY > minY)) return;
    solids.push_back({std::vector<Vector3>(footprint.begin(), footprint.end()), minY, maxY});
}

void NavGeometry::Clear()
{
    solids.clear();
    vertices.clear();
    indices.clear();
    areas.clear();
    boundsMin = boundsMax = Vector3();
}

// Depends on the order of adding: the same triangles added in another order give another value,
// and so a new build.
std::uint64_t NavGeometry::Hash() const
{
    std::uint64_t hash = nav_detail::HashSeed;
    for (const Vector3& vertex : vertices)
        for (const float value : {vertex.x, vertex.y, vertex.z})
            hash = nav_detail::HashValue(hash, value);
    hash = nav_detail::HashBytes(hash, indices.data(), indices.size() * sizeof(int));
    hash = nav_detail::HashBytes(hash, areas.data(), areas.size() * sizeof(NavArea));
    for (const NavSolid& solid : solids) {
        // A corner's y is left out, since minY and maxY carry the solid's heights.
        for (const Vector3& corner : solid.footprint)
            for (const float value : {corner.x, corner.z})
                hash = nav_detail::HashValue(hash, value);
        hash = nav_detail::HashValue(hash, solid.minY);
        hash = nav_detail::HashValue(hash, solid.maxY);
    }
    return hash;
}

}  // namespace engine
