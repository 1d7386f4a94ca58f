#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveGunData.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/arsenal/PropItem.h"
#include "game/menus/arsenal/WeaponItem.h"

#include <memory>
#include <vector>

namespace game {

// The arsenal: every gun of the table as a card (owned guns first), the main-weapon choice, and the main weapon's
// level, upgrade cost, stars and stat rows with its upgrade by money and gun cards.
class UIWeaponPanel : public UIBase
{
public:
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::SceneObject> StarPool;      // child k shown below the main weapon's star count
    engine::Ref<engine::SceneObject> PropItemPool;  // child 0 is the stat-row template
    engine::Ref<engine::SceneObject> WeaponParent;  // card grid; child 0 is the card template
    engine::Ref<engine::Image> Weapon3DImage;       // where the main weapon shows (its icon until the 3D preview)
    engine::Ref<engine::ParticleSystem> _weaponGradeUPEffect;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::vector<std::shared_ptr<GunData>> gunDatas;
    std::vector<engine::Ref<WeaponItem>> weaponItems;
    std::vector<engine::Ref<PropItem>> propItems;
    engine::Ref<WeaponItem> _selectWeaponItem;
    int GunID = 0;
    std::shared_ptr<SaveGunData> savegun;

    void OnEnter() override;
    void OnExit() override;

    void FreshGunDatas();
    void WeaponItemsInit();
    void SelectGun();
    void FreshMainWeaponPropItems();
    void WeaponUpgradeBtnClick();
    // Tweens the card grid so that card `index` shows.
    void MoveToSelectGunPosY(int index);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetGunInfo();
    void SetPropInfo();
    void PlayUpgradeEffect();
    engine::Routine ScrollRoutine(int index);
    engine::Tween scrollTween;
    bool started = false;
};

}  // namespace game
