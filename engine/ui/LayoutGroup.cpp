/*
 * Collects the children that a layout group arranges and gives derived groups the arithmetic to
 * place them. The horizontal input step refills the child list, so it has to run before a group
 * reads GetRectChildren in the same pass. Enabling and disabling the group adds it to and removes
 * it from the rebuilder's list of controllers.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the rect check, so that without a rect the list ends up empty rather than
    // holding an earlier pass's pointers.
    rectChildren.clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    for (int i = 0; i < rect->GetChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i));
        if (!child || !child->GetSceneObject()->IsActiveInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        rectChildren.push_back(child);
    }
}

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(*this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(*this); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // Anchors count row by row, three to a row: value 5 is column 2, row 1, giving 1 horizontally
    // and 0.5 vertically.
    const int anchor = int(childAlignment);
    if (axis == 0) return float(anchor % 3) * 0.5f;
    return float(anchor / 3) * 0.5f;
}

float LayoutGroup::GetRectSize(int axis) const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect().Size()[axis] : 0.0f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // Width 200, padding 10 on both sides and content 100 leave 80; centred, the content starts at
    // 10 + 40 = 50. Content too big for the rect makes this negative and shifts a centred start
    // back.
    const float surplus = GetRectSize(axis) - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const
{
    SetChildAlongAxis(child, axis, position, child.GetSizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                        size);
}

}  // namespace engine
