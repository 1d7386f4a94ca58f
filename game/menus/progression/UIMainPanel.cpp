#include "game/menus/progression/UIMainPanel.h"

#include "engine/core/SceneObject.h"

namespace game {

void UIMainPanel::Awake()
{
    Instance = this;
    if (engine::SceneObject* effectPanel = engine::SceneObject::Find("UICanvas/EffectPanel"))
        EffectCanvasTransform = effectPanel->GetTransform();
}

void UIMainPanel::OnDestroy()
{
    if (Instance.Get() == this) Instance.Reset();
}

}  // namespace game
