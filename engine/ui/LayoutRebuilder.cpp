/*
 * Runs the layout pass over trees of rects and answers size queries from the layout elements on a
 * rect. Inputs are gathered from the children up and rects are set from the parents down, first
 * for the horizontal axis, then for the vertical. RebuildPending starts from the controllers
 * registered with the UI system, reduces them to distinct roots and lays out each root in turn.
 * The size queries let the element with the highest priority decide.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {
// Fitters do not count here, only enabled groups.
bool HasLayoutGroup(const SceneObject& object) { return UIComponentsOf(object).HasEnabledLayoutGroup(); }

template <class Action>
void CalculateInputs(RectTransform& rect, Action&& action)
{
    SceneObject& object = *rect.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    const UIComponents& components = rect.GetUIComponents();
    const bool isGroup = components.HasEnabledLayoutGroup();
    // A rect with neither elements nor an enabled group ends the walk, so nothing below it is
    // visited. A rect with elements but no group still reports its own sizes, without descending.
    if (components.LayoutElements().empty() && !isGroup) return;
    // Children first: a group's totals are made of its children's sizes.
    if (isGroup)
        for (int i = 0; i < rect.GetChildCount(); ++i)
            if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) CalculateInputs(*child, action);
    // The owner tells whether the component is enabled; the item is the same component seen
    // through its layout interface.
    for (const auto& element : rect.GetUIComponents().LayoutElements())
        if (element.owner->IsActiveAndEnabled()) action(*element.item);
}

template <class Action>
void ControlLayout(RectTransform& rect, Action&& action)
{
    SceneObject& object = *rect.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    const auto& controllers = rect.GetUIComponents().LayoutControllers();
    bool any = false;
    // A rect's own size (fitters, listed first) is settled before it places its children (groups).
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i].owner->IsActiveAndEnabled()) {
            action(*controllers[i].item);
            any = true;
        }
    // Without an enabled controller the walk stops here. A group further down is then a root of
    // its own, because LayoutRoot does not climb past a rect without a group.
    if (!any) return;
    for (int i = 0; i < rect.GetChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) ControlLayout(*child, action);
}

// Climbs for as long as the direct parent has an enabled layout group. For a fitter inside group B
// inside group A inside a plain panel, the root is A: a changed size can affect every group in
// that unbroken chain.
RectTransform* LayoutRoot(RectTransform& rect)
{
    RectTransform* root = &rect;
    for (Transform* at = rect.GetParent(); at; at = at->GetParent()) {
        auto* parent = dynamic_cast<RectTransform*>(at);
        if (!parent || !HasLayoutGroup(*parent->GetSceneObject())) break;
        root = parent;
    }
    return root;
}

int DepthOf(const Transform& transform)
{
    int depth = 0;
    for (const Transform* at = transform.GetParent(); at; at = at->GetParent())
        ++depth;
    return depth;
}

// Finds one property among the enabled elements of a rect: the highest priority wins, and among
// equals the largest value. The default is returned only when no element gives a value of zero or
// more.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter&& getter, float defaultValue)
{
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& entry : rect.GetUIComponents().LayoutElements()) {
        if (!entry.owner->IsActiveAndEnabled()) continue;
        const ILayoutElement* element = entry.item;
        const int priority = element->GetLayoutPriority();
        if (priority < bestPriority) continue;
        const float property = getter(*element);
        // A negative value means the element has no say. It is skipped before bestPriority is
        // raised, so lower priorities still count: -1 at priority 1 with 40 and 60 at priority 0
        // gives 60.
        if (property < 0.0f) continue;
        // A higher priority replaces the value even when its own is smaller, which makes the
        // result independent of the order of the elements.
        if (priority > bestPriority) {
            value = property;
            bestPriority = priority;
        } else if (property > value) {
            value = property;
        }
    }
    return value;
}
}  // namespace

// The four steps depend on their order. Widths are set before vertical inputs are calculated, so
// an element whose height depends on its width, such as wrapped text, measures against the width
// it will really have.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    CalculateInputs(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    ControlLayout(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    ControlLayout(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::RebuildPending()
{
    auto& controllers = UISystem::Get().GetLayoutControllers();
    // Empty references go first, since the loop below dereferences each entry.
    std::erase_if(controllers, [](const Ref<UIBehaviour>& each) { return !each; });
    // Roots are gathered before any layout runs. A controller that registers or unregisters during
    // layout then changes the UI system's list, not the one being walked.
    std::vector<RectTransform*> roots;
    for (const Ref<UIBehaviour>& each : controllers) {
        if (!each->IsActiveAndEnabled()) continue;
        if (RectTransform* rect = each->GetRectTransform()) {
            RectTransform* root = LayoutRoot(*rect);
            // Controllers in one chain share a root, which is kept once; the stable sort below
            // preserves this first-seen order among roots of equal depth.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
    }
    // Outer roots first, so that a nested root sees its final parent rect.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return DepthOf(*a) < DepthOf(*b); });
    for (RectTransform* root : roots)
        ForceRebuildLayoutImmediate(*root);
}

void LayoutRebuilder::Register(UIBehaviour& controller)
{
    auto& controllers = UISystem::Get().GetLayoutControllers();
    // Registering twice leaves a single entry.
    for (const Ref<UIBehaviour>& each : controllers)
        if (each.Get() == &controller) return;
    controllers.emplace_back(&controller);
}

void LayoutRebuilder::Unregister(UIBehaviour& controller)
{
    std::erase_if(UISystem::Get().GetLayoutControllers(),
                  [&](const Ref<UIBehaviour>& each) { return each.Get() == &controller; });
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred = axis == 0 ? LayoutProperty(
                                            rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.0f)
                                      : LayoutProperty(
                                            rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.0f);
    // The preferred size is never below the minimum: a minimum of 50 with a preferred size of 30
    // gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.0f);
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, int axis)
{
    // One walk over the elements for the three properties: layout groups ask for every child on every pass.
    struct Best
    {
        float value = 0.0f;
        int priority = INT_MIN;
        // Follows the same rules as LayoutProperty, and the two must stay in step for GetSizes to
        // agree with the single getters.
        void Offer(float property, int elementPriority)
        {
            if (elementPriority < priority || property < 0.0f) return;
            if (elementPriority > priority) {
                value = property;
                priority = elementPriority;
            } else if (property > value) {
                value = property;
            }
        }
    };
    // Each property tracks its own winning priority, so an element that declines one with a
    // negative value can still decide another.
    Best min, preferred, flexible;
    for (const auto& entry : rect.GetUIComponents().LayoutElements()) {
        if (!entry.owner->IsActiveAndEnabled()) continue;
        const ILayoutElement& element = *entry.item;
        const int priority = element.GetLayoutPriority();
        if (axis == 0) {
            min.Offer(element.GetMinWidth(), priority);
            preferred.Offer(element.GetPreferredWidth(), priority);
            flexible.Offer(element.GetFlexibleWidth(), priority);
        } else {
            min.Offer(element.GetMinHeight(), priority);
            preferred.Offer(element.GetPreferredHeight(), priority);
            flexible.Offer(element.GetFlexibleHeight(), priority);
        }
    }
    // The same floor as in GetPreferredSize, applied after the walk because the minimum may come
    // from a different element than the preferred size.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    // One enabled element with ignoreLayout set is enough; a disabled one has no effect.
    for (const LayoutElement* element : rect.GetUIComponents().LayoutElementComponents())
        if (element->IsActiveAndEnabled() && element->ignoreLayout) return true;
    return false;
}

}  // namespace engine
