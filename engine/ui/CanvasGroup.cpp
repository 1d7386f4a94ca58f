/*
 * Answers what alpha, interaction and raycast setting applies to an object by walking from it up
 * through its transform parents. The three queries share ForEachGroup, which skips disabled
 * groups, and differ in what they gather and when they stop.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {
// Walks the groups from `object` upwards until one ignores its parents; `visit` returns false to stop.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit&& visit)
{
    for (const Transform* at = object.GetTransform(); at; at = at->GetParent()) {
        bool stop = false;
        for (CanvasGroup* group : UIComponentsOf(*at->GetSceneObject()).CanvasGroups()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            // Acted on only after the loop, so other groups on the same object still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GetGroupAlpha(const SceneObject& object)
{
    float product = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        product *= Mathf::Clamp01(group.alpha);
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Returning the flag ends the walk at the first group that forbids interaction; with no
        // groups the answer stays true.
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
