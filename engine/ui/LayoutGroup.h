#pragma once
#include "engine/core/Vector2.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine {

class RectTransform;

/// Padding in canvas units.
struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

using TextAnchor = text::TextAnchor;

/// Base of the layout groups: places and sizes its active children (those not ignoring layout) and reports the
/// space they need, so that fitters and groups above can size it.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup
{
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), padding(other.padding), childAlignment(other.childAlignment)
    {}

    void CalculateLayoutInputHorizontal() override;
    float GetMinWidth() const override { return totalMin.x; }
    float GetPreferredWidth() const override { return totalPreferred.x; }
    float GetFlexibleWidth() const override { return totalFlexible.x; }
    float GetMinHeight() const override { return totalMin.y; }
    float GetPreferredHeight() const override { return totalPreferred.y; }
    float GetFlexibleHeight() const override { return totalFlexible.y; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& GetRectChildren() const { return rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible[axis]; }
    /// 0, 0.5 or 1: where leftover space puts the children along the axis (0 is left, or top).
    float GetAlignmentOnAxis(int axis) const;
    /// The offset from the rect's left (or top) edge at which content of `requiredSpaceWithoutPadding` starts.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Moves a child along an axis, measured from the left or top edge; with a size, sizes it too.
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    float GetRectSize(int axis) const;

private:
    std::vector<RectTransform*> rectChildren;  // valid for one layout pass
    Vector2 totalMin;
    Vector2 totalPreferred;
    Vector2 totalFlexible;
};

}  // namespace engine
