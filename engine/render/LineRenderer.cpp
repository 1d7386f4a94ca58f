#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {
namespace {
const std::shared_ptr<Material>& DefaultLineMaterial()
{
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Particles/Alpha Blended");
    return material;
}

std::optional<Bounds> BoundsOf(std::span<const Vector3> points, float width)
{
    if (points.empty()) return std::nullopt;
    Bounds bounds(points.front(), Vector3::Zero());
    for (const Vector3& point : points)
        bounds.Encapsulate(point);
    bounds.Expand(width);
    return bounds;
}
}  // namespace

template <class WidthFn, class ColorFn>
void BuildStrip(Mesh& mesh, std::span<const Vector3> points, const RenderView& view, WidthFn widthAt, ColorFn colorAt)
{
    auto& vertices = mesh.EditVertices();
    auto& uvs = mesh.EditUVs();
    auto& colors = mesh.EditColors();
    auto& triangles = mesh.EditTriangles();
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    const std::size_t count = points.size();
    if (count >= 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 previous = points[i == 0 ? 0 : i - 1];
            const Vector3 next = points[std::min(i + 1, count - 1)];
            const Vector3 tangent = (next - previous).Normalized();
            Vector3 side = Vector3::Cross(tangent, view.position - points[i]).Normalized();
            if (side == Vector3::Zero()) side = view.up;
            const float t = float(i) / float(count - 1);
            const Vector3 half = side * (widthAt(t) * 0.5f);
            vertices.push_back(points[i] - half);
            vertices.push_back(points[i] + half);
            uvs.insert(uvs.end(), {Vector2(t, 0.0f), Vector2(t, 1.0f)});
            const Color32 color(colorAt(t));
            colors.insert(colors.end(), {color, color});
            if (i == 0) continue;
            const std::uint32_t b = std::uint32_t(i * 2), a = b - 2;
            // Both windings, so the band shows from either side.
            triangles.insert(triangles.end(), {a, a + 1, b + 1, a, b + 1, b, a, b + 1, a + 1, a, b, b + 1});
        }
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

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
    return BoundsOf(worldPoints, std::max(startWidth, endWidth));
}

void LineRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    if (positions.size() < 2) return;
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (sharedMaterials.empty()) sharedMaterials = {DefaultLineMaterial()};
    worldPoints.clear();
    for (std::size_t i = 0; i < positions.size(); ++i)
        worldPoints.push_back(WorldPoint(i));
    if (loop) worldPoints.push_back(worldPoints.front());
    BuildStrip(
        *mesh, worldPoints, view, [&](float t) { return Mathf::LerpUnclamped(startWidth, endWidth, t); },
        [&](float t) { return Color::LerpUnclamped(startColor, endColor, t); });
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
}

void TrailRenderer::OnEnable()
{
    Renderer::OnEnable();
    points.clear();
}

void TrailRenderer::Clear() { points.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount()) return Vector3::Zero();
    return points[std::size_t(index)].position;
}

void TrailRenderer::PrepareFrame()
{
    const float now = Time::TimeSinceStart();
    const auto expired =
        std::find_if(points.begin(), points.end(), [&](const Point& point) { return now - point.born < time; });
    points.erase(points.begin(), expired);
    if (!emitting) return;
    const Vector3 head = GetTransform()->GetPosition();
    if (points.empty() || Vector3::Distance(points.back().position, head) >= minVertexDistance)
        points.push_back({head, now});
}

std::optional<Bounds> TrailRenderer::GetBounds() const
{
    stripPoints.clear();
    for (const Point& point : points)
        stripPoints.push_back(point.position);
    stripPoints.push_back(GetTransform()->GetPosition());
    return BoundsOf(stripPoints, std::max(startWidth, endWidth));
}

void TrailRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    stripPoints.clear();
    for (const Point& point : points)
        stripPoints.push_back(point.position);
    const Vector3 head = GetTransform()->GetPosition();
    if (emitting && (stripPoints.empty() || stripPoints.back() != head)) stripPoints.push_back(head);
    if (stripPoints.size() < 2) return;
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (sharedMaterials.empty()) sharedMaterials = {DefaultLineMaterial()};
    // The strip runs from the oldest point (t = 0, end values) to the head (t = 1, start values).
    BuildStrip(
        *mesh, stripPoints, view, [&](float t) { return Mathf::LerpUnclamped(endWidth, startWidth, t); },
        [&](float t) { return Color::LerpUnclamped(endColor, startColor, t); });
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
}

}  // namespace engine
