/*
 * Draws the fire-mode switch from the saved mode, at start and after each flip with the F key.
 */
#include "game/hud/ShootChangeCtrl.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "game/framework/save/SaveData.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void ShootChangeCtrl::Start()
{
    // Must come before SetShootState, which mirrors this distance: a knob laid out at x = -40
    // gives 40 for manual and -40 for automatic.
    if (_changeBtn) _changeBtnPosInit = engine::Mathf::Abs(_changeBtn->GetAnchoredPosition().x);
    SetShootState();
}

void ShootChangeCtrl::SetShootState()
{
    // A true ShootModeAuto selects manual fire here.
    const bool manual = SaveData::Instance().ShootModeAuto;
    if (_changeBtn) _changeBtn->SetAnchoredPosition({manual ? _changeBtnPosInit : -_changeBtnPosInit, 0.0f});
    SetShown(_thisFireImg, manual);
    SetShown(_thisMoveImg, !manual);
    SetShown(_leftFireBtn, manual);
}

void ShootChangeCtrl::Update()
{
    SetShown(_changeBtnObj, !engine::Input::GetButton("Fire3"));
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        SaveData::Instance().ShootModeAuto = !SaveData::Instance().ShootModeAuto;
        SetShootState();
    }
}

}  // namespace game
