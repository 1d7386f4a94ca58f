#pragma once
#include "engine/ui/Graphic.h"

#include <array>
#include <vector>

namespace game {

// A UI graphic that draws a regular or irregular polygon in its rect: a filled fan from the centre, or a ring
// `thickness` wide. Corner i lies at VerticesDistances[i] (0..1 of the half size) from the centre, at
// `rotation` + i × 360 / `sides` degrees; the radar chart of the rank panel writes the distances directly and
// the graphic redraws by itself.
class SetTexture final : public engine::Graphic
{
public:
    bool fill = true;
    float thickness = 5.0f;  // kept within 0 .. size / 2
    int sides = 3;
    float rotation = 0.0f;  // degrees
    // One entry per corner and a last one that closes the shape (made equal to the first at every build).
    std::vector<float> VerticesDistances = std::vector<float>(3, 0.0f);
    float size = 0.0f;  // the smaller side of the rect, taken every frame

    // A regular polygon: every corner at the full distance.
    void DrawPolygon(int sides);
    void DrawPolygon(int sides, std::vector<float> distances);
    void DrawPolygon(int sides, std::vector<float> distances, float rotation);

protected:
    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
    bool IsMeshStale() const override;
    void RememberBuiltState() override;

private:
    // Makes VerticesDistances hold sides + 1 entries, the last a copy of the first.
    void CloseDistances();
    // The smaller side of the rect, and the ring's thickness kept within half of it.
    void TakeSize();

    std::array<engine::UIVertex, 4> vbo{};  // reused for every quad

    struct Built
    {
        bool fill = true;
        float thickness = 0.0f;
        int sides = 0;
        float rotation = 0.0f;
        std::vector<float> distances;
        float size = 0.0f;
    };
    Built built;
};

}  // namespace game
