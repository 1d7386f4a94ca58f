#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavGeometry.h"

#include <vector>

namespace engine {

/// Marks its object's shape as level geometry the nav mesh is built from when the scene loads.
class NavMeshSource final : public Component
{
public:
    enum class Shape
    {
        Box,
        Mesh
    };

    // Designer values in the object's local space.
    Shape shape = Shape::Box;
    Vector3 center;
    Vector3 size = Vector3::One();
    std::vector<Vector3> vertices;  // mesh; triangles wound clockwise seen from their front
    std::vector<int> indices;
    NavArea area = NavArea::Walkable;

    /// Adds the shape in world space; a walkable box standing level also adds its inside as a solid.
    void AppendTo(NavGeometry& geometry) const;

private:
    void AppendSolid(NavGeometry& geometry) const;
};

}  // namespace engine
