/*
 * Measures and places children in a single row or column, with one implementation for both
 * directions. CalcAlongAxis totals the children's minimum, preferred and flexible sizes for an
 * axis, and SetChildrenAlongAxis later divides the group's actual size using those totals, so the
 * calculation for an axis must come before its placement. Both steps read each child through
 * GetChildSizes, which keeps their figures consistent. The row and column classes differ only in
 * the isVertical flag they pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                           int axis, bool controlSize,
                                                                                           bool forceExpand) const
{
    ChildSizes sizes;
    if (!controlSize) {
        // A child that keeps its own size reports it as both minimum and preferred, so it can't be
        // squeezed, and its flexibility stays 0 unless expansion is forced.
        sizes.min = child.GetSizeDelta()[axis];
        sizes.preferred = sizes.min;
    } else {
        const LayoutUtility::Sizes wanted = LayoutUtility::GetSizes(child, axis);
        sizes.min = wanted.min;
        sizes.preferred = wanted.preferred;
        sizes.flexible = wanted.flexible;
    }
    // Raises flexibility to at least 1 without lowering a larger value, so a child with 3 still
    // takes three times the share of one with none.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the arrangement: the width of a column or the height of a
    // row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = GetRectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
        if (alongOtherAxis) {
            // Across the arrangement the largest child decides, whereas along it the sizes add up.
            // Children of 50 and 80 with padding 20 and spacing 10 need 100 across, but 20 + 60 +
            // 90 - 10 = 160 along.
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop added a spacing after each child, including the last. An empty group added none, so
    // its total stays at the padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = GetRectSize(axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // Works on a copy, so reversing the arrangement leaves the group's own child list in order.
    std::vector<RectTransform*> children = GetRectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : children) {
            const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
            // A child fills the inner size only if it is flexible, and otherwise stops at its
            // preferred size. With 180 inside the padding and 120 preferred, it gets 120, or 180
            // when flexible. A minimum above the inner size wins, and the child then overflows.
            const float required = Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the space reserved for it: 100 in
                // a space of 180 with alignment 0.5 moves by 40.
                const float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    // The total preferred size already includes padding and spacing, so the surplus is purely
    // leftover space.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // When no child can grow, the whole block is shifted by the alignment instead. Padding is
        // subtracted from the size passed on, as in the cross-axis call, which passes a size
        // without padding.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                                (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Tells how far children grow from minimum towards preferred: a size of 150 between totals of
    // 100 and 200 gives 0.5. Below the total minimum it is held at 0, so children keep their
    // minimum and overflow. Equal totals skip the division, which would be by zero.
    float minToPreferred = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minToPreferred =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
        // Growth beyond preferred comes from the flexible part: a surplus of 100 over a total
        // flexibility of 4 is 25 per unit, so children with 1 and 3 gain 25 and 75.
        const float childSize =
            Mathf::Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the reserved size, even when the child keeps a different size of its own, so
        // the following children don't depend on its alignment.
        position += childSize + spacing;
    }
}

// The base calculation runs only in the horizontal step, before the children are read; the
// vertical step goes straight to the totals.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }

void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// With the flag set the roles swap: width comes from the widest child and height from the sum.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
