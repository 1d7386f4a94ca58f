/*
 * Turns a box or a triangle list into world-space geometry for the nav mesh build. AppendTo builds
 * the shape in local space, moves its vertices through the object's transform, corrects the
 * winding and appends the faces; a walkable box then goes on to AppendSolid, which adds a
 * footprint with a height range.
 */
#include "engine/nav/NavMeshSource.h"
#include "engine/core/Transform.h"

#include <algorithm>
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
    // The sign tells whether an odd number of axes is flipped: (-1, 1, 1) gives -1 and mirrors,
    // while (-1, -1, 1) gives 1, a half turn that keeps the winding.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    std::vector<int> corners = local.GetIndices();
    if (mirrored)
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
            std::swap(corners[i + 1], corners[i + 2]);
    geometry.AddTriangles(world, corners, area);
    if (shape == Shape::Box && area == NavArea::Walkable) AppendSolid(geometry);
}

// A box standing level is solid inside; a tilted one (a ramp) is left to its faces.
void NavMeshSource::AppendSolid(NavGeometry& geometry) const
{
    const Transform& transform = *GetTransform();
    // 0.999 allows a tilt of about 2.6 degrees; an upside-down box gives a negative y and is
    // skipped too.
    if (transform.TransformDirection(Vector3::Up()).y < 0.999f) return;
    const Vector3 half = size * 0.5f;
    const Vector3 bottom[4] = {
        {-half.x, -half.y, -half.z}, {half.x, -half.y, -half.z}, {half.x, -half.y, half.z}, {-half.x, -half.y, half.z}};
    std::vector<Vector3> footprint;
    for (const Vector3& corner : bottom)
        footprint.push_back(transform.TransformPoint(center + corner));
    // A negative height turns the box over, so either end may be the lower one until min and max
    // sort them.
    const float low = transform.TransformPoint(center - Vector3{0.0f, half.y, 0.0f}).y;
    const float high = transform.TransformPoint(center + Vector3{0.0f, half.y, 0.0f}).y;
    geometry.AddSolid(footprint, std::min(low, high), std::max(low, high));
}

}  // namespace engine
