#pragma once
#include "engine/core/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// What a triangle of the level contributes to the nav mesh.
enum class NavArea : std::uint8_t
{
    Walkable,
    NotWalkable  // blocks and is never walked on (e.g. a trigger volume's floor that agents must avoid)
};

/// The inside of an upright solid (a box standing level): a convex footprint (x and z of its corners, in order) and
/// the heights of its bottom and top. Surfaces are only rasterised, so the floor inside a closed box would read as
/// open ground with the box's roof far above; a solid's inside is never walkable. Its top stays walkable.
struct NavSolid
{
    std::vector<Vector3> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;
};

/// A level's static geometry as triangle soup in world space. Triangles are wound clockwise seen from their front
/// (the game's left-handed convention); only upward-facing fronts within the slope limit become walkable.
class NavGeometry
{
public:
    void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                      NavArea area = NavArea::Walkable);
    /// An axis-aligned box, all six faces facing out; a walkable one is solid inside.
    void AddBox(Vector3 center, Vector3 halfExtents, NavArea area = NavArea::Walkable);
    /// The inside of an upright solid (see NavSolid); its faces are added separately.
    void AddSolid(std::span<const Vector3> footprint, float minY, float maxY);
    void Clear();

    const std::vector<Vector3>& GetVertices() const { return vertices; }
    const std::vector<int>& GetIndices() const { return indices; }
    const std::vector<NavArea>& GetAreas() const { return areas; }  // one per triangle
    const std::vector<NavSolid>& GetSolids() const { return solids; }
    int GetTriangleCount() const { return int(areas.size()); }
    bool IsEmpty() const { return areas.empty(); }
    Vector3 GetBoundsMin() const { return boundsMin; }
    Vector3 GetBoundsMax() const { return boundsMax; }

    /// Identifies the geometry for the build cache: equal soups hash equal, any moved vertex changes it.
    std::uint64_t Hash() const;

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<NavArea> areas;
    std::vector<NavSolid> solids;
    Vector3 boundsMin, boundsMax;
};

}  // namespace engine
