/*
 * Registers with the layout rebuilder while enabled and resizes its own rect, one axis at a time,
 * to the minimum or preferred size LayoutUtility reports for that rect.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayoutHorizontal() { FitAlongAxis(0); }

void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1); }

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(*this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(*this); }

void ContentSizeFitter::FitAlongAxis(int axis)
{
    RectTransform* rect = GetRectTransform();
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps its present size, so the two axes can be fitted independently.
    if (!rect || fit == FitMode::Unconstrained) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
