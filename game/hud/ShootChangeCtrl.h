#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The fire-mode switch of the touch controls: flips the saved fire mode between firing by itself on an enemy
// under the crosshair and manual fire with an extra fire button, and shows the mode's knob and pictures.
class ShootChangeCtrl : public engine::Behaviour
{
public:
    engine::Ref<engine::RectTransform> _changeBtn;  // the knob
    engine::Ref<engine::SceneObject> _thisFireImg;  // shown in manual mode
    engine::Ref<engine::SceneObject> _thisMoveImg;  // shown in automatic mode
    engine::Ref<engine::SceneObject> _changeBtnObj;
    engine::Ref<engine::SceneObject> _leftFireBtn;  // the extra fire button
    float _changeBtnPosInit = 0.0f;

    void SetShootState();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
