#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveGunData.h"
#include "game/framework/ui/UIBase.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/arsenal/PropItem.h"
#include "game/menus/arsenal/Weapon3DItem.h"
#include "game/menus/arsenal/WeaponItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The arsenal: every gun of the table as a card (owned guns first), the main-weapon choice, and the main weapon's
// level, upgrade cost, stars and stat rows with its upgrade by money and gun cards, and the main weapon in 3D, which
// a drag on its picture turns.
class UIWeaponPanel : public UIBase,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler
{
public:
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::SceneObject> StarPool;        // child k shown below the main weapon's star count
    engine::Ref<engine::SceneObject> PropItemPool;    // child 0 is the stat-row template
    engine::Ref<engine::SceneObject> WeaponParent;    // card grid; child 0 is the card template
    engine::Ref<engine::SceneObject> Weapon3DParent;  // parent of the previews; holds the light "Directional Light"
    engine::Ref<engine::RawImage> Weapon3DImage;      // the shown preview's picture, which a drag turns
    engine::Ref<engine::ParticleSystem> _weaponGradeUPEffect;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<engine::Button>> EquipButtons;  // the four slots, each with a blinking hint inside
    std::vector<engine::Ref<engine::Image>> EquipImages;    // their pictures; the parent's child 0 is the empty look
    engine::Ref<engine::SceneObject> WeaponEquipPage;
    engine::Ref<engine::Button> btn_Sell;
    engine::Ref<engine::Button> btn_Equip;
    engine::Ref<engine::Button> btn_EquipPageBack;  // the page's backdrop closes it
    engine::Ref<engine::Text> text_SellWeq;
    engine::Ref<engine::RecyclingGridView> _weaponEquipLoopGirdView;  // the attachment bag, cells from "Grid"
    int ClickIndex = 0;
    bool isGridViewFirstOpen = true;
    int _sellMoney = 0;
    engine::Ref<engine::Button> btn_Painting;  // opens the tattoo page
    engine::Ref<engine::Button> btn_PaintClose;
    engine::Ref<engine::SceneObject> PaintingPage;
    engine::Ref<engine::RecyclingListView> paintListView;  // the owned tattoos, entries from "PaintItem"
    engine::Ref<engine::Slider> XSlider;                   // tattoo offsets of the shown gun
    engine::Ref<engine::Slider> YSlider;

    std::vector<std::shared_ptr<GunData>> gunDatas;
    std::vector<engine::Ref<WeaponItem>> weaponItems;
    std::vector<engine::Ref<PropItem>> propItems;
    engine::Ref<WeaponItem> _selectWeaponItem;
    int GunID = 0;
    std::shared_ptr<SaveGunData> savegun;
    std::map<std::string, engine::Ref<Weapon3DItem>, std::less<>> Weapon3DDic;
    engine::Ref<Weapon3DItem> Last_ShowWeapon;
    engine::Ref<Weapon3DItem> Other_ClearWeapon;  // a gun shown aside while its icon is made without its tattoo
    bool isDrag = false;

    void OnEnter() override;
    void OnExit() override;

    void FreshGunDatas();
    void WeaponItemsInit();
    void SelectGun();
    void FreshMainWeaponPropItems();
    void WeaponUpgradeBtnClick();
    // Tweens the card grid so that card `index` shows.
    void MoveToSelectGunPosY(int index);
    void Show3DWeapon(int gunID);
    // Makes the icon of the shown gun again (of the gun shown aside while a card waits for it).
    void SaveWeaponIcon(const std::string& gunName);
    void FreshWeaponIcon();
    // Puts the tattoo on the shown gun's preview (none for ""), and on the gun itself when it is a new one.
    void SetSelectObjTexture(std::string name, int id);
    void SetSliderValueX(float value);
    void SetSliderValueY(float value);
    void SetPaintPage(bool shown);
    void SetWeaponEquipPageActice(bool shown);
    void AddWeaponGrid();
    void SellWeaponEquip();
    void EquipWeaponEquip();
    void FreshImage(int slot);
    void SetEquipImageActive(int slot, bool shown);
    void FreshEquipBtnLight();
    void FreshWeqSellMoney();
    void FreshAllShowPaint();
    // Makes another gun's icon again without its tattoo, from a preview shown aside.
    void ClearOtherWeaponTatto(int gunID);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetGunInfo();
    void SetPropInfo();
    void PlayUpgradeEffect();
    engine::Routine ScrollRoutine(int index);
    engine::Routine SetOpenObjDelay(float delay, std::string gunName);
    engine::Routine DragRoutine();
    Weapon3DItem* PreviewOf(const std::string& gunName);
    engine::SceneObject* Light() const;
    void OpenWeaponLight();
    void ShowTattoo(const std::shared_ptr<SaveGunData>& saved);
    void SetSliderValue(bool isX, float value);
    void SliderReleased(engine::SceneObject* slider);
    void CreatePaintList();
    engine::RecyclingListItem* PaintEntry(engine::RecyclingListView& list, int index);
    void ScrollToTattoo();
    engine::RecyclingListItem* AttachmentCell(engine::RecyclingGridView& grid, int index, int row, int col);
    class WeaponEquipItem* ChosenSpare() const;
    int BagCount() const;
    void FreshAllSlots();
    float pointerX = 0.0f;
    bool shown = false;
    engine::Tween scrollTween;
    bool started = false;
};

}  // namespace game
