/*
 * Switches backdrops, gun models and the soldier's pose by turning scene objects on and off.
 * ShowScene records the light of the backdrop it shows, and OpenCloseLight later acts on that
 * light. Pose changes pass through SetPose, which remembers the value even when the animator can't
 * take it yet.
 */
#include "game/menus/arsenal/PlayerModelCtrl.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/framework/data/EnumNames.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <string>

namespace game {

void PlayerModelCtrl::Start()
{
    // This must come before OpenCloseLight, which can only switch a light that ShowScene has
    // already found.
    RandomScene();
    const GameManager& manager = *GameManager::Instance();
    if (manager.IsMatching || manager.IsRankMatching || manager.IsChickenMode || manager.IsTaskMode ||
        manager.IsStageMode)
        OpenCloseLight(false);
    const int mainWeapon = SaveData::Instance().PlayerData.MainWeapon;
    for (const auto& gun : MediumManager::Instance()->GetGunDatas())
        if (gun && gun->ID == mainWeapon) {
            ChangeMainWeapon(*gun);
            return;
        }
}

// An index outside the list hides every backdrop and then returns, leaving _nowSceneLight as it
// was.
void PlayerModelCtrl::ShowScene(int index)
{
    for (int i = 0; i < static_cast<int>(_sceneArr.size()); ++i)
        if (engine::SceneObject* scene = _sceneArr[static_cast<std::size_t>(i)].Get()) scene->SetActive(i == index);
    if (index < 0 || index >= static_cast<int>(_sceneArr.size()) || !_sceneArr[static_cast<std::size_t>(index)]) return;
    engine::Transform* light = _sceneArr[static_cast<std::size_t>(index)]->GetTransform()->Find("灯光");
    _nowSceneLight = light ? light->GetSceneObject() : nullptr;
}

void PlayerModelCtrl::RandomScene()
{
    // With no backdrops there is no valid index to draw, so nothing is shown or changed.
    if (!_sceneArr.empty()) ShowScene(backdrops.Range(0, static_cast<int>(_sceneArr.size())));
}

void PlayerModelCtrl::OpenCloseLight(bool shown)
{
    if (_nowSceneLight) _nowSceneLight->SetActive(shown);
    if (_playerModel) _playerModel->SetActive(shown);
    // A pose chosen while the animator was inactive was only stored, so it is sent again after the
    // model is switched.
    SetPose(_playerAnimState);
}

void PlayerModelCtrl::SetPose(int pose)
{
    _playerAnimState = pose;
    // The animator is written only while active in the hierarchy; otherwise _playerAnimState holds
    // the pose for a later call.
    if (engine::Animator* animator = _thisAnim.Get(); animator && animator->GetSceneObject()->IsActiveInHierarchy())
        animator->SetInteger("State", pose);
}

int PlayerModelCtrl::PoseOf(const GunData& gun, int previous)
{
    // Names are tested before the class, so a gun named SMG8 gets pose 1 even though the
    // Submachine class gives 0.
    if (gun.GunName == "ShotGun6" || gun.GunName == "SMG3") return 2;
    if (gun.GunName == "SMG8") return 1;
    if (gun.GunName == "RPG") return 3;
    switch (gun.WeaponTypeEnum) {
    case WeaponTypeEnum::Psitol:
        return 3;
    case WeaponTypeEnum::Submachine:
        return 0;
    case WeaponTypeEnum::Rifle:
        return 4;
    case WeaponTypeEnum::Sniper:
        return 2;
    case WeaponTypeEnum::ShotGun:
        return 1;
    }
    return previous;
}

void PlayerModelCtrl::ChangeMainWeapon(const GunData& gun)
{
    if (engine::SceneObject* shown = _mainWeapon.Get()) {
        // The same gun is already in the hands, so its model and pose both stay untouched.
        if (shown->GetName() == gun.GunName) return;
        shown->SetActive(false);
    }
    engine::Transform* model = _weaponContent ? _weaponContent->GetTransform()->Find(gun.GunName) : nullptr;
    // When no child carries the gun's name this becomes null: the old model is already hidden, no
    // new one appears, and the pose still changes.
    _mainWeapon = model ? model->GetSceneObject() : nullptr;
    if (_mainWeapon) _mainWeapon->SetActive(true);
    SetPose(PoseOf(gun, _playerAnimState));
}

void PlayerModelCtrl::PlayerRotate(float x, float y, float z) { GetTransform()->Rotate(engine::Vector3(x, y, z)); }

void PlayerModelCtrl::ChangeSceneModel(int mode)
{
    if (mode == static_cast<int>(GameEnum::MULTIPLAY_MODE)) mode = static_cast<int>(GameEnum::ZOMBIE_MODE);
    if (mode == static_cast<int>(GameEnum::SURVIVAL_MODE)) mode = static_cast<int>(GameEnum::SINGLE_MODE);
    // Backdrops are matched by object name against the enum member's name, so renaming either
    // breaks the link. Without a match the current backdrop stays.
    const std::string name(EnumName(static_cast<GameEnum>(mode)));
    for (int i = 0; i < static_cast<int>(_sceneArr.size()); ++i)
        if (_sceneArr[static_cast<std::size_t>(i)] && _sceneArr[static_cast<std::size_t>(i)]->GetName() == name) {
            ShowScene(i);
            return;
        }
}

}  // namespace game
