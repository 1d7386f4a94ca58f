#include "game/framework/ui/UIBase.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/ui/UIManager.h"

namespace game {

void UIBase::ClosePanel() { UIManager::Instance()->PopPanel(GetSceneObject()->GetName()); }

void UIBase::SetBgEffect(engine::SceneObject* object, float value, float time, bool replay)
{
    engine::Transform* transform = object->GetTransform();
    if (replay) transform->SetLocalScale(YZero);
    // Real time: a panel opened over a paused battle still grows.
    engine::TweenScaleY(transform, value, time).SetUpdate(true);
}

}  // namespace game
