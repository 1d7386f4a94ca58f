#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

/// A fading band behind a moving object: a point is added each time the object has moved minVertexDistance, and
/// points older than `time` seconds are dropped.
class TrailRenderer final : public Renderer
{
public:
    float time = 5.0f;
    float startWidth = 1.0f;  // at the object
    float endWidth = 1.0f;    // at the oldest point
    Color startColor = Color::White();
    Color endColor = Color::White();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    /// Drops every point, so a pooled tracer starts clean where it is.
    void Clear();
    int GetPositionCount() const { return int(points.size()); }
    Vector3 GetPosition(int index) const;

    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
    void PrepareFrame() override;

protected:
    void OnEnable() override;

private:
    struct Point
    {
        Vector3 position;
        float born = 0.0f;
    };
    std::vector<Point> points;                 // oldest first
    mutable std::vector<Vector3> stripPoints;  // scratch for bounds and geometry
    Unshared<Mesh> mesh;                       // generated: each copy makes its own
};

}  // namespace engine
