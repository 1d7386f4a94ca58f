#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>
#include <span>

namespace engine {

class Material;
class Mesh;

/// Width and colour of a band, from its first point (start) to its last (end).
struct StripStyle
{
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
};

/// Fills `mesh` with a camera-facing band through `points`, seen from either side.
void BuildStrip(Mesh& mesh, std::span<const Vector3> points, const RenderView& view, const StripStyle& style);
/// The box around the points, grown by `width`; none without points.
std::optional<Bounds> BoundsOfPoints(std::span<const Vector3> points, float width);
/// What lines and trails draw with when given no material: alpha-blended vertex colours.
const std::shared_ptr<Material>& DefaultStripMaterial();

}  // namespace engine
