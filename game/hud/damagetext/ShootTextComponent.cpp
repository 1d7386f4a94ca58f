/*
 * Holds the state of one number for a controller that does the per-frame work. Awake finds the
 * components, SetInfo copies the request, and Start applies the stored colour and look and records
 * the child sizes that ChangeScale later multiplies. SetInfo must therefore come before Start, and
 * the digit images must already be children by then.
 */
#include "game/hud/damagetext/ShootTextComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace game {

void ShootTextComponent::Awake()
{
    animator = engine::Ref<engine::Animator>(GetSceneObject()->GetComponent<engine::Animator>());
    canvasGroup = engine::Ref<engine::CanvasGroup>(GetSceneObject()->GetComponent<engine::CanvasGroup>());
    rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(GetTransform()));
}

void ShootTextComponent::SetInfo(const ShootTextInfo& info)
{
    content = info.content;
    animationType = info.animationType;
    moveType = info.moveType;
    size = info.size;
    cacheTranform = info.cacheTranform;
    initializedVerticalPositionOffset = info.initializedVerticalPositionOffset;
    initializedHorizontalPositionOffset = info.initializedHorizontalPositionOffset;
    color = info.color;
    scale = info.scale;
    // Turns a wait into a point in time: a delay of 0.3 set at 12.0 s becomes 12.3, which the
    // controller compares with the clock.
    delayMoveTime = double(engine::Time::TimeSinceStart()) + double(info.delayMoveTime);
}

void ShootTextComponent::Start()
{
    for (engine::RectTransform* child : GetSceneObject()->GetComponentsInChildren<engine::RectTransform>(true)) {
        if (child == GetTransform()) continue;
        // The two lists are filled in step, so one index gives a child and its start size.
        childTransformGroup.emplace_back(child);
        sizeDeltaGroup.push_back(child->GetSizeDelta());
        if (child->GetSceneObject()->GetName() != "Text") continue;
        if (auto* graphic = child->GetSceneObject()->GetComponent<engine::Graphic>()) graphic->color = color;
    }
    if (animator) animator->SetInteger("state", animationType == TextAnimationType::Normal ? 1 : 2);
}

void ShootTextComponent::ChangeScale(float factor)
{
    // Works from the start sizes, so calls do not build up: a width of 40 at factor 0.5 is 20
    // however often this runs.
    for (std::size_t i = 0; i < childTransformGroup.size(); ++i)
        if (engine::RectTransform* child = childTransformGroup[i].Get())
            child->SetSizeDelta(sizeDeltaGroup[i] * factor);
}

void ShootTextComponent::ChangeAlpha(float alpha)
{
    if (canvasGroup) canvasGroup->alpha = alpha;
}

}  // namespace game
