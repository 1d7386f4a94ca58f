#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/NewPropItem.h"
#include "game/menus/arsenal/Weapon3DItem.h"

#include <memory>
#include <vector>

namespace game {

// Presents one gun (MediumManager::WeaponStoreSelectGunData) with its name and table stats. Opening it grants the
// gun, except in the free-offer mode, where it offers the gun for a rewarded video instead.
class UIWeaponRewardPanel : public UIBase
{
public:
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Receive;
    engine::Ref<engine::Button> btn_ShowAD;
    engine::Ref<engine::SceneObject> _cardPanel;
    engine::Ref<engine::Text> _weaponName;
    engine::Ref<engine::SceneObject> _propItemParent;  // child 0 is the row template
    engine::Ref<mTextAdd> _tipsText;
    engine::Ref<mTextAdd> _titleText;
    engine::Ref<engine::RawImage> _weaponImg;  // the preview's picture
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::shared_ptr<GunData> _newGunData;
    std::vector<engine::Ref<NewPropItem>> propItemList;
    engine::Ref<Weapon3DItem> _weapon3DItem;

    void OnEnter() override;
    void OnExit() override;
    void ReceivedFreeWeapon();
    void ClosePanel() override;

protected:
    void Start() override;

private:
    void GetWeapon();
    void ShowFreeWeapon();
    void ShowGun();
    void FillRows();
    void CloseClick();
    void DestroyPreview();
};

}  // namespace game
