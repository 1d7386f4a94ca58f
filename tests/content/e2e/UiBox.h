/*
 * Turns a UI object's world corners into an axis-aligned rectangle, so that layout checks can ask
 * whether two boxes overlap or one lies within another.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// A UI object's rectangle in world units, for layout checks.
struct Box
{
    engine::Vector2 min, max;

    static Box Of(const engine::SceneObject& object)
    {
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
    }
    static Box Of(const engine::Component* part) { return Of(*part->GetSceneObject()); }
    bool Overlaps(const Box& o) const
    {
        // Strict comparisons: boxes that merely share an edge, such as x 0 to 10 and 10 to 20, do
        // not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const Box& o) const
    {
        // Inclusive, so a box counts as inside itself.
        return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y;
    }
};

}  // namespace ui_test
