/*
 * Lights a line image through its fill: ShowLight chooses the end it starts from and how far it
 * reaches, CloseLight empties it, and Awake finds the image and starts it dark.
 */
#include "game/menus/progression/LineLightCtrl.h"

#include "engine/core/Transform.h"

namespace game {

void LineLightCtrl::Awake()
{
    // An image already assigned is kept.
    if (!_light && GetTransform()->GetChildCount() > 0)
        _light = GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<engine::Image>();
    if (engine::Image* light = _light.Get()) light->fillAmount = 0.0f;
}

void LineLightCtrl::ShowLight(bool upperWon)
{
    engine::Image* light = _light.Get();
    if (!light) return;
    light->fillOrigin = upperWon ? 1 : 0;
    light->fillAmount = upperWon ? _upValue : _bottomValue;
}

void LineLightCtrl::CloseLight()
{
    if (engine::Image* light = _light.Get()) light->fillAmount = 0.0f;
}

}  // namespace game
