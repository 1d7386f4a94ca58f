#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

class SceneObject;

/// Fades, disables and lets clicks through a whole subtree. Groups nest: alphas multiply, and interactable and
/// blocksRaycasts must hold in every group up to the first one with ignoreParentGroups.
class CanvasGroup : public UIBehaviour
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;  // false lets pointer events reach whatever lies below
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups at and above `object`.
    static float GetGroupAlpha(const SceneObject& object);
    /// Whether every enabled group at and above `object` is interactable.
    static bool AllowsInteraction(const SceneObject& object);
    /// Whether every enabled group at and above `object` blocks raycasts.
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
