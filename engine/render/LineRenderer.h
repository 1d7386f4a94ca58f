#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A camera-facing band through points, its width and colour running from start to end along it.
class LineRenderer final : public Renderer
{
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: the points are in the object's local space
    bool loop = false;

    int GetPositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    /// An index outside the points logs an error and changes nothing.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> points);

    std::optional<Bounds> GetBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    Vector3 WorldPoint(std::size_t index) const;

    std::vector<Vector3> positions;
    mutable std::vector<Vector3> worldPoints;  // scratch for bounds and geometry
    Unshared<Mesh> mesh;                       // generated: each copy makes its own
};

}  // namespace engine
