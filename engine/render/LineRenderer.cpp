/*
 * Keeps a list of points and turns them into a strip mesh facing the view each time it is
 * collected. GetBounds and Collect share the worldPoints scratch; each fills it afresh, so they
 * can be called in either order.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/StripMesh.h"

#include <algorithm>

namespace engine {

// A negative count empties the line; points below the new count keep their positions.
void LineRenderer::SetPositionCount(int count) { positions.resize(std::size_t(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("Line '" + GetSceneObject()->GetPath() + "' has no point " + std::to_string(index) + "; it has " +
                   std::to_string(GetPositionCount()) + ".");
        return;
    }
    positions[std::size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount()) return Vector3::Zero();
    return positions[std::size_t(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) { positions.assign(points.begin(), points.end()); }

Vector3 LineRenderer::WorldPoint(std::size_t index) const
{
    return useWorldSpace ? positions[index] : GetTransform()->TransformPoint(positions[index]);
}

std::optional<Bounds> LineRenderer::GetBounds() const
{
    worldPoints.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        worldPoints[i] = WorldPoint(i);
    // The band reaches out sideways from its points, so the wider end is passed along with them.
    return BoundsOfPoints(worldPoints, std::max(startWidth, endWidth));
}

void LineRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    // A single point has no direction to draw along.
    if (positions.size() < 2) return;
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (sharedMaterials.empty()) sharedMaterials = {DefaultStripMaterial()};
    worldPoints.clear();
    for (std::size_t i = 0; i < positions.size(); ++i)
        worldPoints.push_back(WorldPoint(i));
    // Repeating the first point closes the ring: three points become four, which make three
    // segments. The bounds do without it, as it adds no new place.
    if (loop) worldPoints.push_back(worldPoints.front());
    BuildStrip(*mesh, worldPoints, view, {startWidth, endWidth, startColor, endColor});
    // The points are in world space by now, so the object's own matrix must not be applied again.
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
}

}  // namespace engine
