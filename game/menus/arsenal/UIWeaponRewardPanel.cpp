/*
 * Each opening follows one of two paths, picked by MediumManager's isFreeRewardWeapon flag. The
 * reward path shows the selected gun, hands it to MediumManager for the save and fills the stat
 * rows; the offer path shows the same gun with the video button and grants nothing itself. Both go
 * through ShowGun, which keeps the gun in _newGunData for the later steps and builds a 3D preview
 * whose render texture feeds the image. That preview stays until ClosePanel or the next OnEnter
 * destroys it.
 */
#include "game/menus/arsenal/UIWeaponRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/RowCopies.h"

#include <functional>

namespace game {

namespace {
// The rewarded video's purpose code for the home tab's free gun.
constexpr int FreeOfferVideo = 8;
// Row i shows GunStats[i], so this order is the display order, and the array's length sets how
// many rows FillRows asks for.
constexpr PropEnum GunStats[] = {PropEnum::Firepower, PropEnum::Ammunition, PropEnum::CriticalStrike,
                                 PropEnum::Accuracy};

void SetShown(engine::Component* part, bool shown)
{
    if (part) part->GetSceneObject()->SetActive(shown);
}
void SetKey(const engine::Ref<mTextAdd>& text, const char* key)
{
    if (text) text->SetValue(key, "");
}
}  // namespace

void UIWeaponRewardPanel::Start()
{
    for (const auto* button : {&btn_Back, &btn_Close, &btn_Receive})
        BindClick(*button, this, std::mem_fn(&UIWeaponRewardPanel::CloseClick));
    BindClick(btn_ShowAD, this, [](UIWeaponRewardPanel& panel) {
        AudioManager::Instance()->PlaySound(AudioType::click);
        panel.ReceivedFreeWeapon();
    });
}

void UIWeaponRewardPanel::CloseClick()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    ClosePanel();
}

void UIWeaponRewardPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    // The card starts flat, with a y scale of 0, and unfolds vertically to full height.
    if (engine::SceneObject* card = _cardPanel.Get()) {
        card->GetTransform()->SetLocalScale({1.0f, 0.0f, 1.0f});
        engine::TweenScale(card->GetTransform(), {1.0f, 1.0f, 1.0f}, 0.1f);
    }
    // ShowGun overwrites _weapon3DItem, so a preview left from an earlier opening has to go first
    // or it would stay in the scene with no reference to it here.
    DestroyPreview();
    if (MediumManager::Instance()->isFreeRewardWeapon) {
        ShowFreeWeapon();
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::levelReward);
    GetWeapon();
}

void UIWeaponRewardPanel::GetWeapon()
{
    SetKey(_titleText, "1155");
    SetShown(btn_ShowAD.Get(), false);
    SetShown(btn_Receive.Get(), true);
    SetShown(_tipsText.Get(), true);
    SetKey(_tipsText, "1153");
    if (_propItemParent) {
        _propItemParent->SetActive(true);
        _propItemParent->GetTransform()->SetLocalPosition({0.0f, -190.0f, 0.0f});
    }
    ShowGun();
    // ShowGun leaves _newGunData null when no gun is selected, and both steps below dereference
    // it.
    if (!_newGunData) return;
    MediumManager::Instance()->AddGunDataInSaveGunDataDic(*_newGunData);
    FillRows();
}

void UIWeaponRewardPanel::ShowFreeWeapon()
{
    SetKey(_titleText, "1112");
    SetShown(btn_ShowAD.Get(), true);
    SetShown(btn_Receive.Get(), false);
    SetShown(_tipsText.Get(), false);
    if (_propItemParent) _propItemParent->SetActive(false);
    ShowGun();
}

void UIWeaponRewardPanel::ShowGun()
{
    // The panel holds its own reference, so a later change of the selection does not alter which
    // gun it is showing.
    _newGunData = MediumManager::Instance()->WeaponStoreSelectGunData;
    if (!_newGunData) {
        engine::Log::Error("The new-gun panel opened with no gun to show; nothing is granted");
        return;
    }
    engine::Log::Info("购买枪的信息：" + _newGunData->GunName);
    if (_weaponImg) _weaponImg->GetSceneObject()->SetActive(true);
    if (Weapon3DItem* preview = Weapon3DItem::Create(_newGunData->GunName, nullptr)) {
        // The preview stands far from the origin, and also apart from the icon filler's previews
        // at x = 3000.
        preview->GetTransform()->SetPosition({1000.0f, 0.0f, 0.0f});
        // Takes any tattoo texture off before the camera's picture is read for the icon.
        preview->SetMat(nullptr);
        // With false the camera stays on after the icon is saved and the model starts to sway, so
        // the image below, which shares the camera's target, keeps moving.
        preview->SaveCamereRenderTexture(_newGunData->GunName, false);
        _weapon3DItem = preview;
        if (_weaponImg) _weaponImg->texture = preview->GetRenderTexture();
    }
    if (_weaponName) _weaponName->text = _newGunData->ShowName;
}

void UIWeaponRewardPanel::DestroyPreview()
{
    if (Weapon3DItem* preview = _weapon3DItem.Get()) engine::Destroy(preview->GetSceneObject());
    _weapon3DItem = nullptr;
    if (_weaponImg) _weaponImg->texture = nullptr;
}

void UIWeaponRewardPanel::ClosePanel()
{
    UIBase::ClosePanel();
    DestroyPreview();
}

void UIWeaponRewardPanel::FillRows()
{
    engine::SceneObject* parent = _propItemParent.Get();
    if (!parent || parent->GetTransform()->GetChildCount() == 0) return;
    // The rows are copied on the first fill and reused afterwards; Init then points them at the
    // current gun.
    if (propItemList.empty()) propItemList = CopyRows<NewPropItem>(parent, std::size(GunStats));
    for (std::size_t i = 0; i < propItemList.size() && i < std::size(GunStats); ++i)
        if (NewPropItem* row = propItemList[i].Get()) row->Init(*_newGunData, GunStats[i]);
}

void UIWeaponRewardPanel::ReceivedFreeWeapon()
{
    MediumManager* medium = MediumManager::Instance();
    // The offer works once: the first click clears the flag before the video starts, so a further
    // click closes the panel instead of starting another video.
    if (!medium->isFreeRewardWeapon) {
        ClosePanel();
        return;
    }
    medium->isFreeRewardWeapon = false;
    // Makes the selection match the gun on display before the video is requested.
    medium->WeaponStoreSelectGunData = _newGunData;
    medium->FreeWeaponItem = nullptr;
    medium->WhitchAds = FreeOfferVideo;
    medium->ShowVideo();
}

void UIWeaponRewardPanel::OnExit()
{
    PanelLook::Hide(*this, canvasGroup, 0.0f, true);
    // An offer not taken ends with the panel; unless the flag is set again, the next opening takes
    // the reward path.
    MediumManager::Instance()->isFreeRewardWeapon = false;
}

}  // namespace game
