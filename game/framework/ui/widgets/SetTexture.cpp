/*
 * Draws a polygon, filled or as a ring, from quads placed around the pivot. DrawPolygon only
 * stores the shape and Update follows the rectangle's size; IsMeshStale then compares these values
 * with the copy in `built` to tell that the mesh is out of date.
 */
#include "game/framework/ui/widgets/SetTexture.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game {

void SetTexture::DrawPolygon(int sides)
{
    // Four sides give {1, 1, 1, 1, 0}; CloseDistances later overwrites the last entry with the
    // first.
    std::vector<float> distances(std::size_t(std::max(sides, 0)) + 1, 1.0f);
    distances.back() = 0.0f;
    DrawPolygon(sides, std::move(distances), 0.0f);
}

void SetTexture::DrawPolygon(int sides, std::vector<float> distances)
{
    DrawPolygon(sides, std::move(distances), 0.0f);
}

void SetTexture::DrawPolygon(int sides, std::vector<float> distances, float rotation)
{
    this->sides = sides;
    VerticesDistances = std::move(distances);
    this->rotation = rotation;
}

void SetTexture::Update() { TakeSize(); }

void SetTexture::TakeSize()
{
    const engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const engine::Rect area = rect->GetRect();
    size = std::min(area.width, area.height);
    // At half the size the ring's inner edge reaches the centre when the pivot is 0.5.
    thickness = engine::Mathf::Clamp(thickness, 0.0f, size / 2.0f);
}

void SetTexture::OnPopulateMesh(engine::VertexHelper& mesh)
{
    mesh.Clear();
    const engine::RectTransform* rect = GetRectTransform();
    if (!rect || sides < 1) return;
    // A build before the first frame's Update would otherwise draw at size 0 and never again.
    TakeSize();
    CloseDistances();

    const float pivotX = rect->GetPivot().x;
    const engine::Color32 tint(color);
    const std::array<engine::Vector2, 4> uvs{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    engine::Vector2 previousOuter;
    engine::Vector2 previousInner;
    // One pass more than there are sides: for 4 the angles are 0, 90, 180, 270 and 360, and the
    // last returns to the first corner to close the outline.
    for (int i = 0; i <= sides; ++i) {
        const float distance = VerticesDistances[std::size_t(i)];
        // With pivot 0.5, size 100, thickness 5 and distance 1, outer is -50 and inner -45. The
        // negative radius puts the corner opposite its angle, so angle 0 lies on the left.
        const float outer = -pivotX * size * distance;
        const float inner = thickness - pivotX * size * distance;
        const float angle = (rotation + float(i) * 360.0f / float(sides)) * engine::Mathf::Deg2Rad;
        const float c = std::cos(angle);
        const float s = std::sin(angle);

        const engine::Vector2 outerPoint{outer * c, outer * s};
        // When filled, both inner corners fall on the centre and the quad becomes a triangle.
        const engine::Vector2 innerPoint = fill ? engine::Vector2{} : engine::Vector2{inner * c, inner * s};
        const engine::Vector2 lastPoint = fill ? engine::Vector2{} : previousInner;
        const std::array<engine::Vector2, 4> corners{previousOuter, outerPoint, innerPoint, lastPoint};
        for (std::size_t k = 0; k < vbo.size(); ++k)
            vbo[k] = engine::UIVertex{{corners[k].x, corners[k].y, 0.0f}, tint, uvs[k]};
        mesh.AddUIVertexQuad(vbo);
        previousOuter = outerPoint;
        previousInner = innerPoint;
    }
}

// Needs sides of at least 1, which OnPopulateMesh has checked. A list of the wrong length is
// replaced whole by ones: four entries for four sides become five ones.
void SetTexture::CloseDistances()
{
    const std::size_t count = std::size_t(sides) + 1;
    if (VerticesDistances.size() != count) VerticesDistances.assign(count, 1.0f);
    VerticesDistances[std::size_t(sides)] = VerticesDistances[0];
}

bool SetTexture::IsMeshStale() const
{
    return Graphic::IsMeshStale() || fill != built.fill || thickness != built.thickness || sides != built.sides ||
           rotation != built.rotation || VerticesDistances != built.distances || size != built.size;
}

// Has to copy every value that IsMeshStale compares, or the mesh would count as stale after each
// build.
void SetTexture::RememberBuiltState()
{
    Graphic::RememberBuiltState();
    built.fill = fill;
    built.thickness = thickness;
    built.sides = sides;
    built.rotation = rotation;
    built.distances = VerticesDistances;
    built.size = size;
}

}  // namespace game
