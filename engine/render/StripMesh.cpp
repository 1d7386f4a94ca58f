/*
 * Builds the band geometry that trails draw, plus the bounds and fallback material that go with
 * it. BuildStrip replaces the mesh's contents with two vertices per point, pushed apart across the
 * line of sight, so the result suits one view and must be rebuilt when the view or the points
 * change.
 */
#include "engine/render/StripMesh.h"

#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void BuildStrip(Mesh& mesh, std::span<const Vector3> points, const RenderView& view, const StripStyle& style)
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
    // Fewer than two points leave an empty mesh, and the check keeps count - 1 from being zero in
    // t below.
    if (count >= 2) {
        for (std::size_t i = 0; i < count; ++i) {
            // Inner points take the direction between their two neighbours, which smooths the
            // corners; the end points use their single segment.
            const Vector3 previous = points[i == 0 ? 0 : i - 1];
            const Vector3 next = points[std::min(i + 1, count - 1)];
            const Vector3 tangent = (next - previous).Normalized();
            Vector3 side = Vector3::Cross(tangent, view.position - points[i]).Normalized();
            // No sideways direction exists when the band runs straight at the viewer or the
            // neighbouring points coincide.
            if (side == Vector3::Zero()) side = view.up;
            const float t = float(i) / float(count - 1);
            const Vector3 half = side * (Mathf::LerpUnclamped(style.startWidth, style.endWidth, t) * 0.5f);
            vertices.push_back(points[i] - half);
            vertices.push_back(points[i] + half);
            uvs.insert(uvs.end(), {Vector2(t, 0.0f), Vector2(t, 1.0f)});
            const Color32 color(Color::LerpUnclamped(style.startColor, style.endColor, t));
            colors.insert(colors.end(), {color, color});
            if (i == 0) continue;
            // Joins this pair of vertices to the previous one: at i = 1, a = 0 and b = 2, so the
            // quad uses vertices 0 to 3.
            const std::uint32_t b = std::uint32_t(i * 2), a = b - 2;
            // Both windings, so the band shows from either side.
            triangles.insert(triangles.end(), {a, a + 1, b + 1, a, b + 1, b, a, b + 1, a + 1, a, b, b + 1});
        }
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

std::optional<Bounds> BoundsOfPoints(std::span<const Vector3> points, float width)
{
    if (points.empty()) return std::nullopt;
    // Starts at a real point so that the origin isn't drawn into the box.
    Bounds bounds(points.front(), Vector3::Zero());
    for (const Vector3& point : points)
        bounds.Encapsulate(point);
    bounds.Expand(width);
    return bounds;
}

const std::shared_ptr<Material>& DefaultStripMaterial()
{
    // One instance serves every caller, so changing it changes all of them.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Particles/Alpha Blended");
    return material;
}

}  // namespace engine
