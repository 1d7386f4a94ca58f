#pragma once
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class RectTransform;
class UIBehaviour;

/// The layout pass. Every canvas update runs it over each layout root (the topmost rect of a chain of layout
/// groups, or a rect with a fitter): first the sizes children want, horizontally then vertically, then the
/// controllers set rects, parents before children.
class LayoutRebuilder
{
public:
    /// Lays out `rect` and everything below it now, so that rects can be read in the same frame.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Runs the pass over every enabled controller's root; the UI system calls it before drawing.
    static void RebuildPending();

    // Layout controllers register themselves while enabled.
    static void Register(UIBehaviour& controller);
    static void Unregister(UIBehaviour& controller);
};

/// How big a rect wants to be, from the ILayoutElement components on its object.
class LayoutUtility
{
public:
    /// axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// Whether a LayoutElement on the object asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform& rect);

    struct Sizes
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    /// All three at once, as the getters above give them.
    static Sizes GetSizes(const RectTransform& rect, int axis);
};

}  // namespace engine
