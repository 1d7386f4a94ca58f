#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace menus_test {

// A named rectangle in screen pixels, for layout checks.
struct Box
{
    std::string name;
    float left, bottom, right, top;

    // Edges that only meet do not overlap.
    bool Overlaps(const Box& o) const
    {
        constexpr float touch = 0.5f;
        return left < o.right - touch && o.left < right - touch && bottom < o.top - touch && o.bottom < top - touch;
    }
    float Height() const { return top - bottom; }
};

// The screen rectangle of a UI object of an overlay canvas.
inline Box ScreenBox(const engine::Transform& transform)
{
    const auto corners = dynamic_cast<const engine::RectTransform&>(transform).GetWorldCorners();
    return {transform.GetSceneObject()->GetName(), corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

}  // namespace menus_test
