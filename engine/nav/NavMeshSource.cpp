#include "engine/nav/NavMeshSource.h"
#include "engine/core/Transform.h"

#include <utility>

namespace engine {

void NavMeshSource::AppendTo(NavGeometry& geometry) const
{
    NavGeometry local;
    if (shape == Shape::Box)
        local.AddBox(center, {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}, area);
    else
        local.AddTriangles(vertices, indices, area);

    const Transform& transform = *GetTransform();
    std::vector<Vector3> world;
    world.reserve(local.GetVertices().size());
    for (const Vector3& vertex : local.GetVertices())
        world.push_back(transform.TransformPoint(vertex));
    // A mirroring scale turns clockwise fronts counter-clockwise; swap two corners to keep fronts facing out.
    const Vector3 scale = transform.GetLossyScale();
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    std::vector<int> corners = local.GetIndices();
    if (mirrored)
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
            std::swap(corners[i + 1], corners[i + 2]);
    geometry.AddTriangles(world, corners, area);
}

}  // namespace engine
