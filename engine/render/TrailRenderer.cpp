/*
 * Records where an object has been and draws it as a band. PrepareFrame drops old points and adds
 * new ones, while Collect and GetBounds copy the points into a shared scratch list, to which the
 * object's current position may be added.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/StripMesh.h"

#include <algorithm>

namespace engine {

void TrailRenderer::OnEnable()
{
    Renderer::OnEnable();
    // Without this, re-enabling would stretch a band from the old place to the new one.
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
    // Points are in order of age, so the expired ones form a prefix. With time = 5 and now = 12, a
    // point born at 7 goes and one born at 7.5 stays.
    const auto expired =
        std::find_if(points.begin(), points.end(), [&](const Point& point) { return now - point.born < time; });
    points.erase(points.begin(), expired);
    // Comes after the expiry, so a trail that stops emitting still shrinks away.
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
    return BoundsOfPoints(stripPoints, std::max(startWidth, endWidth));
}

void TrailRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    stripPoints.clear();
    for (const Point& point : points)
        stripPoints.push_back(point.position);
    const Vector3 head = GetTransform()->GetPosition();
    // Closes the gap between the last recorded point and the object, skipping a duplicate that
    // would add a zero-length segment.
    if (emitting && (stripPoints.empty() || stripPoints.back() != head)) stripPoints.push_back(head);
    if (stripPoints.size() < 2) return;
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (sharedMaterials.empty()) sharedMaterials = {DefaultStripMaterial()};
    // The strip runs from the oldest point (t = 0, end values) to the head (t = 1, start values).
    BuildStrip(*mesh, stripPoints, view, {endWidth, startWidth, endColor, startColor});
    // The points are already in world space, hence the identity matrix.
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
}

}  // namespace engine
