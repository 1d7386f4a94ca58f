/*
 * Moves a panel between shown and parked through its transform and canvas group. The entry points
 * first fill the caller's group reference, which then serves later calls. Hide folds the panel's
 * own scale, and Show does not restore it, so that has to happen outside Show.
 */
#include "game/framework/ui/PanelLook.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIBase.h"

namespace game::PanelLook {

namespace {
void Park(UIBase& panel, engine::Ref<engine::CanvasGroup>& group)
{
    // The group is checked again because a timed fold parks the panel later, when the group may be
    // gone.
    if (engine::CanvasGroup* canvasGroup = group.Get()) canvasGroup->alpha = 0.0f;
    panel.GetTransform()->SetLocalPosition(panel.DontShowPos);
}
}  // namespace

engine::CanvasGroup* TakeCanvasGroup(UIBase& panel, engine::Ref<engine::CanvasGroup>& group)
{
    if (!group) {
        engine::SceneObject* object = panel.GetSceneObject();
        group = object->GetComponent<engine::CanvasGroup>();
        // Added only when the object has none, so the panel does not get a second group.
        if (!group) group = object->AddComponent<engine::CanvasGroup>();
    }
    return group.Get();
}

void Show(UIBase& panel, engine::Ref<engine::CanvasGroup>& group)
{
    engine::CanvasGroup* canvasGroup = TakeCanvasGroup(panel, group);
    panel.GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(panel.GetTransform()))
        rect->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
    canvasGroup->alpha = 1.0f;
    canvasGroup->blocksRaycasts = true;
}

void ShowPopping(UIBase& panel, engine::Ref<engine::CanvasGroup>& group, engine::SceneObject* body)
{
    Show(panel, group);
    if (!body) return;
    // Without this start scale, a body already at full size would show no pop.
    body->GetTransform()->SetLocalScale(panel.YZero);
    engine::TweenScale(body->GetTransform(), {1.0f, 1.0f, 1.0f}, 0.1f);
}

engine::Tween Hide(UIBase& panel, engine::Ref<engine::CanvasGroup>& group, float seconds, bool realTime)
{
    TakeCanvasGroup(panel, group);
    engine::Transform* transform = panel.GetTransform();
    if (seconds <= 0.0f) {
        engine::Vector3 scale = transform->GetLocalScale();
        scale.y = 0.0f;
        transform->SetLocalScale(scale);
        Park(panel, group);
        return engine::Tween();
    }
    const engine::Ref<UIBase> self(&panel);
    // The panel is held by handle but the group by reference, so the group variable must live as
    // long as the panel, as a member of it would. The handle is tested before the group is
    // touched.
    return engine::TweenScaleY(transform, 0.0f, seconds).SetUpdate(realTime).OnComplete([self, &group] {
        if (UIBase* hidden = self.Get()) Park(*hidden, group);
    });
}

}  // namespace game::PanelLook
