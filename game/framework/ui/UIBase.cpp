#include "game/framework/ui/UIBase.h"

#include "engine/core/SceneObject.h"
#include "game/framework/ui/UIManager.h"

namespace game {

void UIBase::ClosePanel() { UIManager::Instance()->PopPanel(GetSceneObject()->GetName()); }

void UIBase::SetBgEffect(engine::SceneObject* object, float value, float /*time*/, bool replay)
{
    // TODO: grow over `time` with an unscaled tween once the tween library is in; until then the end scale is set.
    engine::Transform* transform = object->GetTransform();
    if (replay) transform->SetLocalScale(YZero);
    engine::Vector3 scale = transform->GetLocalScale();
    scale.y = value;
    transform->SetLocalScale(scale);
}

}  // namespace game
