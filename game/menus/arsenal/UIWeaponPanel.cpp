/*
 * Runs the arsenal screen: Start builds the cards, stat rows and tattoo list once, and each later
 * entry refills them from the gun table and the save. SelectGun is the hub: it reads the main
 * weapon from the save into GunID, savegun and _selectWeaponItem, and the upgrade, tattoo,
 * attachment and 3D code then works on those three. Edits are written straight into savegun or the
 * bag, after which the affected views are refreshed and other screens told by event. Gun icons are
 * pictures of the 3D preview, taken a moment after it is set up. The card waiting for an icon and
 * the chosen spare attachment are shared with other classes through MediumManager.
 */
#include "game/menus/arsenal/UIWeaponPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/widgets/ImageFadeShow.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/AttachmentRules.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/WeaponEquipGrid.h"
#include "game/menus/arsenal/WeaponEquipItem.h"
#include "game/menus/arsenal/RowCopies.h"

#include <functional>

namespace game {

namespace {
// Stat row i shows entry i of this array, so the order here is the order on screen. SetPropInfo
// sizes the rows from it, which keeps the index used in FreshMainWeaponPropItems inside the array.
constexpr PropEnum GunStats[] = {PropEnum::Firepower, PropEnum::Ammunition, PropEnum::CriticalStrike,
                                 PropEnum::Accuracy};

}  // namespace

// The order of the second half matters: the gun rows must be loaded before the cards are counted
// from them, and started must be true before OnEnter, which otherwise returns early without
// filling anything.
void UIWeaponPanel::Start()
{
    BindClick(btn_Upgrade, this, std::mem_fn(&UIWeaponPanel::WeaponUpgradeBtnClick));
    // The slider lambdas hold a Ref and test it on each call instead of using a bare this, because
    // the sliders keep their listeners on their own.
    const engine::Ref<UIWeaponPanel> self(this);
    if (XSlider)
        XSlider->onValueChanged.AddListener([self](float value) {
            if (self) self->SetSliderValueX(value);
        });
    if (YSlider)
        YSlider->onValueChanged.AddListener([self](float value) {
            if (self) self->SetSliderValueY(value);
        });
    // Dragging a slider changes the tattoo offset continuously through onValueChanged. The icon is
    // remade when the mouse is released, so a drag does not cost one picture per step.
    for (const auto* slider : {&XSlider, &YSlider})
        if (*slider)
            UIEventListener::GET((*slider)->GetSceneObject())->OnMouseUp +=
                CallBack<engine::SceneObject*>(this, &UIWeaponPanel::SliderReleased);
    BindClick(btn_Painting, this, [](UIWeaponPanel& panel) { panel.SetPaintPage(true); });
    // The slot number is captured by value and stored before the page opens. EquipWeaponEquip
    // later uses ClickIndex as the slot to fill, long after this click has ended.
    for (std::size_t i = 0; i < EquipButtons.size(); ++i)
        BindClick(EquipButtons[i], this, [i](UIWeaponPanel& panel) {
            panel.ClickIndex = static_cast<int>(i);
            panel.SetWeaponEquipPageActice(true);
        });
    BindClick(btn_EquipPageBack, this, [](UIWeaponPanel& panel) { panel.SetWeaponEquipPageActice(false); });
    BindClick(btn_Sell, this, std::mem_fn(&UIWeaponPanel::SellWeaponEquip));
    BindClick(btn_Equip, this, std::mem_fn(&UIWeaponPanel::EquipWeaponEquip));
    BindClick(btn_PaintClose, this, [](UIWeaponPanel& panel) { panel.SetPaintPage(false); });
    FreshGunDatas();
    SetGunInfo();
    SetPropInfo();
    CreatePaintList();
    started = true;
    OnEnter();
    // These listeners are added after the first OnEnter, so the panel handles shared events only
    // once its cards and lists have been filled.
    EventCenter::AddListener(EventTypeEnum::SelectMyWeapon, CallBack<>(this, &UIWeaponPanel::SelectGun));
    EventCenter::AddListener(EventTypeEnum::OpenWeaponLight, CallBack<>(this, &UIWeaponPanel::OpenWeaponLight));
    EventCenter::AddListener(EventTypeEnum::FreshMainWeaponIcon, CallBack<>(this, &UIWeaponPanel::FreshWeaponIcon));
    EventCenter::AddListener(EventTypeEnum::SetSelectObjTexture,
                             CallBack<std::string, int>(this, &UIWeaponPanel::SetSelectObjTexture));
    EventCenter::AddListener(EventTypeEnum::FreshAllShowPaint, CallBack<>(this, &UIWeaponPanel::FreshAllShowPaint));
    EventCenter::AddListener(EventTypeEnum::FreshWeqSellMoney, CallBack<>(this, &UIWeaponPanel::FreshWeqSellMoney));
    EventCenter::AddListener(EventTypeEnum::ClearOtherWeaponTatto,
                             CallBack<int>(this, &UIWeaponPanel::ClearOtherWeaponTatto));
}

// Each removal builds the same object and method pair that Start registered. A listener added
// there needs its counterpart here, or the event centre keeps a callback to a destroyed panel.
void UIWeaponPanel::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::SelectMyWeapon, CallBack<>(this, &UIWeaponPanel::SelectGun));
    EventCenter::RemoveListener(EventTypeEnum::OpenWeaponLight, CallBack<>(this, &UIWeaponPanel::OpenWeaponLight));
    EventCenter::RemoveListener(EventTypeEnum::FreshMainWeaponIcon, CallBack<>(this, &UIWeaponPanel::FreshWeaponIcon));
    EventCenter::RemoveListener(EventTypeEnum::SetSelectObjTexture,
                                CallBack<std::string, int>(this, &UIWeaponPanel::SetSelectObjTexture));
    EventCenter::RemoveListener(EventTypeEnum::FreshAllShowPaint, CallBack<>(this, &UIWeaponPanel::FreshAllShowPaint));
    EventCenter::RemoveListener(EventTypeEnum::FreshWeqSellMoney, CallBack<>(this, &UIWeaponPanel::FreshWeqSellMoney));
    EventCenter::RemoveListener(EventTypeEnum::ClearOtherWeaponTatto,
                                CallBack<int>(this, &UIWeaponPanel::ClearOtherWeaponTatto));
    // A scroll still running would go on moving the card grid after the panel is gone.
    scrollTween.Kill();
}

void UIWeaponPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    shown = true;
    if (!started) return;  // the first showing comes before the cards exist; Start finishes it
    // Ownership may have changed since the last visit and with it the owned-first order, so the
    // rows are fetched again and dealt out to the existing cards. No cards are added or removed
    // here.
    FreshGunDatas();
    WeaponItemsInit();
    MediumManager::Instance()->FreshPlayerSpaceWeaponEquipList();
    if (weaponItems.empty()) return;
    for (const auto& card : weaponItems)
        if (WeaponItem* view = card.Get(); view && view->saveGun) view->FreshCardInfo();
    // Comes after WeaponItemsInit, because SelectGun finds the main weapon's card by the GunID the
    // cards carry.
    SelectGun();
    // Resized on every entry, also from empty: tattoos won since the last visit show up.
    if (engine::RecyclingListView* list = paintListView.Get()) {
        const auto& owned = SaveData::Instance().SaveTattoDataList;
        list->SetListItemCount(owned ? static_cast<int>(owned->size()) : 0, true);
        list->RefreshAllShownItem();
    }
}

// Clearing isDrag lets a running DragRoutine end at its next frame. Clearing shown stops
// OpenWeaponLight from switching the preview's camera back on while the panel is hidden.
void UIWeaponPanel::OnExit()
{
    PanelLook::Hide(*this, canvasGroup, 0.0f, true);
    shown = false;
    isDrag = false;
    // A hidden arsenal films nothing.
    if (Weapon3DItem* preview = Last_ShowWeapon.Get())
        if (engine::Camera* camera = preview->_itemCamera.Get()) camera->GetSceneObject()->SetActive(false);
}

// Cards are matched to these rows by position, so after a reorder they still show their old guns
// until WeaponItemsInit runs.
void UIWeaponPanel::FreshGunDatas()
{
    gunDatas = GunUpgradeRules::OwnedFirst(MediumManager::Instance()->GetGunDatas(), SaveData::Instance());
}

void UIWeaponPanel::SetGunInfo() { weaponItems = CopyRows<WeaponItem>(WeaponParent.Get(), gunDatas.size()); }

void UIWeaponPanel::SetPropInfo() { propItems = CopyRows<PropItem>(PropItemPool.Get(), std::size(GunStats)); }

// Deals row i to card i and stops at the shorter of the two lists. The main weapon's card is also
// marked as selected, published to MediumManager and scrolled into view.
void UIWeaponPanel::WeaponItemsInit()
{
    MediumManager* medium = MediumManager::Instance();
    const int mainWeapon = SaveData::Instance().PlayerData.MainWeapon;
    for (std::size_t i = 0; i < weaponItems.size() && i < gunDatas.size(); ++i) {
        WeaponItem* card = weaponItems[i].Get();
        if (!card) continue;
        card->Init(gunDatas[i]);
        // The card's GunID is read after Init, since the card may have shown a different gun
        // before the rows were reordered.
        if (card->GunID != mainWeapon) continue;
        medium->SelectWeaponItem = card->GetSceneObject();
        card->SetSelected(true);
        MoveToSelectGunPosY(static_cast<int>(i));
    }
}

// Runs on entry and on the SelectMyWeapon event. The gun is taken from PlayerData.MainWeapon and
// not from the event, so a sender must write the save before broadcasting.
void UIWeaponPanel::SelectGun()
{
    MediumManager::Instance()->FreshPlayerSpaceWeaponEquipList();
    GunID = SaveData::Instance().PlayerData.MainWeapon;
    savegun = GunUpgradeRules::SavedGun(SaveData::Instance(), GunID);
    _selectWeaponItem = nullptr;
    for (const auto& card : weaponItems)
        if (card && card->GunID == GunID) {
            _selectWeaponItem = card;
            break;
        }
    // A gun without save data counts as level 0: the level text reads 0 and the price is
    // UpgradeCost(0), although the upgrade button refuses it.
    const int level = savegun ? savegun->GunLevel : 0;
    if (text_Money) text_Money->text = std::to_string(GunUpgradeRules::UpgradeCost(level));
    if (text_Level) text_Level->text = std::to_string(level);
    if (WeaponItem* card = _selectWeaponItem.Get(); card && card->data && text_Name)
        text_Name->text = card->data->ShowName;
    if (PaintingPage && PaintingPage->IsActiveSelf()) ScrollToTattoo();
    FreshAllSlots();
    FreshMainWeaponPropItems();
    // Must follow the change of savegun. Showing the gun passes its tattoo and offsets through
    // setters that write to savegun, so with the old pointer still in place the new gun's values
    // would land on the previous gun.
    Show3DWeapon(GunID);
}

void UIWeaponPanel::FreshMainWeaponPropItems()
{
    for (std::size_t i = 0; i < propItems.size(); ++i)
        if (PropItem* row = propItems[i].Get()) row->Init(GunStats[i]);
    const WeaponItem* card = _selectWeaponItem.Get();
    // With Star 3 and five children, children 0 to 2 are shown and 3 and 4 hidden. Without a card
    // or its data the count is 0 and every star is off.
    const int stars = card && card->data ? card->data->Star : 0;
    engine::Log::Info("当前枪的星级：" + std::to_string(stars));
    if (engine::SceneObject* pool = StarPool.Get())
        for (int k = 0; k < pool->GetTransform()->GetChildCount(); ++k)
            pool->GetTransform()->GetChild(k)->GetSceneObject()->SetActive(k < stars);
    FreshEquipBtnLight();
}

// Checks ownership, the level cap, the gun cards and the money in that order, and leaves with the
// wrong sound at the first failure. Nothing is changed until all four have passed.
void UIWeaponPanel::WeaponUpgradeBtnClick()
{
    AudioManager* audio = AudioManager::Instance();
    WeaponItem* card = _selectWeaponItem.Get();
    if (!card || !savegun) {
        engine::Log::Error("The arsenal's main weapon is not owned; nothing to upgrade");
        audio->PlaySound(AudioType::wrong);
        return;
    }
    const auto& range = *MediumManager::Instance()->WeaponPropRange;
    const int level = savegun->GunLevel;
    if (level >= range.WeaponMaxLevel) {
        audio->PlaySound(AudioType::wrong);
        EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string("1160"));
        engine::Log::Info("已满级");
        return;
    }
    const int cards = range.UpgradeCards(level);
    if (savegun->GunCardNum < cards) {
        audio->PlaySound(AudioType::wrong);
        EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string("1161"));
        if (engine::Slider* bar = card->slider_Card.Get())
            if (engine::Transform* background = bar->GetTransform()->Find("Background")) {
                // The cast is unchecked, so the slider's "Background" child has to be a UI element
                // with a RectTransform. If there is no such child, the floating hint is skipped
                // and the text tip still appears.
                auto* rect = static_cast<engine::RectTransform*>(background);
                EventCenter::Broadcast<engine::Vector3, engine::Vector2, engine::Transform*>(
                    EventTypeEnum::ShowNotEnoughTips, rect->GetPosition(),
                    engine::Vector2{rect->GetRect().width, rect->GetRect().height}, bar->GetTransform());
            }
        engine::Log::Info("碎片数量不足");
        return;
    }
    // Payment comes last because a successful call has already taken the money; a check placed
    // after it would have to give the money back.
    if (!GameManager::Instance()->ChangePlayerMoney(-GunUpgradeRules::UpgradeCost(level), 2)) {
        audio->PlaySound(AudioType::wrong);
        engine::Log::Info("钱不够");
        return;
    }
    audio->PlaySound(AudioType::gradeup);
    PlayUpgradeEffect();
    // The card count and the price were both worked out from the old level. Going from level 3 to
    // 4 costs UpgradeCards(3) and UpgradeCost(3), and the label below then shows UpgradeCost(4).
    savegun->GunCardNum -= cards;
    savegun->GunLevel += 1;
    if (text_Level) text_Level->text = std::to_string(savegun->GunLevel);
    if (text_Money) text_Money->text = std::to_string(GunUpgradeRules::UpgradeCost(savegun->GunLevel));
    card->FreshCardInfo();
    FreshMainWeaponPropItems();
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerPower);
}

void UIWeaponPanel::PlayUpgradeEffect()
{
    engine::ParticleSystem* effect = _weaponGradeUPEffect.Get();
    if (!effect) return;
    effect->Simulate(0.0f, true, true);
    effect->Play();
}

// The old tween is stopped at once, before the routine's short wait, so that it does not pull the
// grid towards the former target in the meantime.
void UIWeaponPanel::MoveToSelectGunPosY(int index)
{
    scrollTween.Kill();
    StartRoutine(ScrollRoutine(index));
}

engine::Routine UIWeaponPanel::ScrollRoutine(int index)
{
    // The heights below are read after this pause and not when the scroll was requested, which
    // gives the layout time to settle around cards that were just filled.
    co_await engine::WaitForSeconds(0.01f);
    auto* grid = WeaponParent ? static_cast<engine::RectTransform*>(WeaponParent->GetTransform()) : nullptr;
    if (!grid) co_return;
    auto* parent = dynamic_cast<engine::RectTransform*>(grid->GetParent());
    const auto* layout = WeaponParent->GetComponent<engine::GridLayoutGroup>();
    // A missing layout group or a parent that is not a RectTransform gives a size of 0 to the
    // target calculation instead of ending the scroll.
    const float cell = layout ? layout->cellSize.y : 0.0f;
    const float target =
        GunUpgradeRules::ScrollTarget(index, static_cast<int>(weaponItems.size()), cell, grid->GetRect().height,
                                      parent ? parent->GetRect().height : 0.0f);
    engine::Log::Info("自动移动到对应的位置：" + std::to_string(target) + " 序号为：" + std::to_string(index));
    scrollTween = engine::TweenAnchorPosY(grid, target, 0.5f);
}

}  // namespace game

namespace game {

// Keeps one preview per gun name, so showing a gun again reuses its model. A failed creation
// returns null and stores nothing, and the next call tries again.
Weapon3DItem* UIWeaponPanel::PreviewOf(const std::string& gunName)
{
    if (const auto kept = Weapon3DDic.find(gunName); kept != Weapon3DDic.end() && kept->second)
        return kept->second.Get();
    engine::SceneObject* parent = Weapon3DParent.Get();
    Weapon3DItem* preview = Weapon3DItem::Create(gunName, parent ? parent->GetTransform() : nullptr);
    if (!preview) return nullptr;
    preview->GetTransform()->SetLocalEulerAngles({0.0f, -100.0f, 0.0f});
    // An entry may exist whose Ref is empty. Assigning replaces it, where a plain insert would
    // keep the dead entry and build a new preview on each call.
    Weapon3DDic.insert_or_assign(gunName, engine::Ref<Weapon3DItem>(preview));
    return preview;
}

void UIWeaponPanel::Show3DWeapon(int gunID)
{
    std::shared_ptr<GunData> gun;
    for (const auto& row : MediumManager::Instance()->GetGunDatas())
        if (row && row->ID == gunID) gun = row;
    if (!gun) {
        engine::Log::Error("The arsenal cannot show gun " + std::to_string(gunID) + ": it is not in the gun table");
        return;
    }
    // Switched off before the new preview is switched on. When the same gun is shown again both
    // are one object, and this order leaves it visible.
    if (Weapon3DItem* previous = Last_ShowWeapon.Get()) previous->GetSceneObject()->SetActive(false);
    Weapon3DItem* preview = PreviewOf(gun->GunName);
    if (!preview) return;
    preview->GetSceneObject()->SetActive(true);
    engine::Transform* place = preview->GetTransform();
    // ClearOtherWeaponTatto may have parked this cached preview at x 1000, so x and y are brought
    // back to the centre while its own depth is kept.
    place->SetLocalPosition({0.0f, 0.0f, place->GetLocalPosition().z});
    if (engine::Camera* camera = preview->_itemCamera.Get()) camera->GetSceneObject()->SetActive(true);
    // Has to be set before ShowTattoo, whose setters act on Last_ShowWeapon.
    Last_ShowWeapon = preview;
    if (Weapon3DImage) Weapon3DImage->texture = preview->GetRenderTexture();
    // The icon is taken 0.04 seconds later, by which time ShowTattoo below has put the tattoo and
    // its offsets on the model.
    StartRoutine(SetOpenObjDelay(0.04f, gun->GunName));
    const std::shared_ptr<SaveGunData> saved = GunUpgradeRules::SavedGun(SaveData::Instance(), gunID);
    if (text_Level) text_Level->text = std::to_string(saved ? saved->GunLevel : 0);
    ShowTattoo(saved);
}

// The name is taken by value because the routine uses it after the wait, when the caller's string
// may no longer exist.
engine::Routine UIWeaponPanel::SetOpenObjDelay(float delay, std::string gunName)
{
    if (Weapon3DParent) Weapon3DParent->SetActive(false);
    co_await engine::WaitForSeconds(delay);
    if (Weapon3DParent) Weapon3DParent->SetActive(true);
    SaveWeaponIcon(gunName);
}

engine::SceneObject* UIWeaponPanel::Light() const
{
    engine::Transform* light = Weapon3DParent ? Weapon3DParent->GetTransform()->Find("Directional Light") : nullptr;
    return light ? light->GetSceneObject() : nullptr;
}

// The light goes off before the picture is taken and is not restored here; it comes back with the
// OpenWeaponLight event.
void UIWeaponPanel::SaveWeaponIcon(const std::string& gunName)
{
    if (engine::SceneObject* light = Light()) light->SetActive(false);
    // While a card waits in ClearWeaponItem, the picture is of the preview parked aside and not of
    // the gun on screen.
    Weapon3DItem* preview =
        MediumManager::Instance()->ClearWeaponItem ? Other_ClearWeapon.Get() : Last_ShowWeapon.Get();
    if (preview) preview->SaveCamereRenderTexture(gunName, true);
}

void UIWeaponPanel::FreshWeaponIcon()
{
    for (const auto& gun : gunDatas)
        if (gun && gun->ID == GunID) {
            SaveWeaponIcon(gun->GunName);
            return;
        }
}

void UIWeaponPanel::OpenWeaponLight()
{
    if (engine::SceneObject* light = Light()) light->SetActive(true);
    // The icon closes the preview's camera; the arsenal in front keeps filming its gun.
    if (!shown) return;
    if (Weapon3DItem* preview = Last_ShowWeapon.Get(); preview && preview->GetSceneObject()->IsActiveSelf())
        if (engine::Camera* camera = preview->_itemCamera.Get()) camera->GetSceneObject()->SetActive(true);
}

void UIWeaponPanel::OnPointerDown(engine::PointerEventData& eventData)
{
    // A press that starts on anything but the preview's picture leaves isDrag false, so OnDrag
    // ignores the movement that follows.
    if (!Weapon3DImage || eventData.pointerPressRaycast.gameObject.Get() != Weapon3DImage->GetSceneObject()) return;
    pointerX = eventData.position.x;
    // A second press during a drag just updates the pointer position. Another routine would turn
    // the model twice per frame.
    if (isDrag) return;
    isDrag = true;
    StartRoutine(DragRoutine());
}

// Stores the position and leaves the turning to DragRoutine, so several move events within one
// frame add up to a single turn.
void UIWeaponPanel::OnDrag(engine::PointerEventData& eventData)
{
    if (isDrag) pointerX = eventData.position.x;
}

void UIWeaponPanel::OnPointerUp(engine::PointerEventData&) { isDrag = false; }

// Turns the model once per frame by the distance moved since the last one. A move from x 100 to
// 110 gives an angle of -0.5 * 10 = -5, and a pointer at rest gives 0.
engine::Routine UIWeaponPanel::DragRoutine()
{
    float previous = pointerX;
    while (isDrag) {
        // The model turns, not the whole preview, whose camera would turn with it.
        if (Weapon3DItem* preview = Last_ShowWeapon.Get())
            if (engine::Transform* model = preview->Model())
                model->Rotate(engine::Vector3::Up(), -0.5f * (pointerX - previous), engine::Space::Self);
        previous = pointerX;
        co_await engine::NextFrame{};
    }
}

// Brings the preview and both sliders in line with the gun's save data. A gun without save data
// appears without a tattoo and with both offsets at 0.
void UIWeaponPanel::ShowTattoo(const std::shared_ptr<SaveGunData>& saved)
{
    Weapon3DItem* preview = Last_ShowWeapon.Get();
    if (!preview) return;
    if (!saved || saved->Tatto.empty())
        preview->SetMat(nullptr);
    else
        SetSelectObjTexture(saved->Tatto, saved->TattoID);
    SetSliderValueX(saved ? saved->XValue : 0.0f);
    SetSliderValueY(saved ? saved->YValue : 0.0f);
}

void UIWeaponPanel::SetSelectObjTexture(std::string name, int id)
{
    Weapon3DItem* preview = Last_ShowWeapon.Get();
    if (!preview) return;
    if (name.empty()) {
        preview->SetMat(nullptr);
        return;
    }
    preview->SetMat(
        engine::Resources::Load<engine::Texture2D>(std::string(GameDefines::PREFAB_DIRECTORY_TATTO) + name));
    // Showing a gun passes its own stored id, which is equal and writes nothing. A different id
    // means a newly picked tattoo, which is then stored on the gun.
    if (savegun && id != savegun->TattoID) {
        savegun->Tatto = name;
        savegun->TattoID = id;
    }
}

void UIWeaponPanel::SetSliderValueX(float value) { SetSliderValue(true, value); }

void UIWeaponPanel::SetSliderValueY(float value) { SetSliderValue(false, value); }

void UIWeaponPanel::SetSliderValue(bool isX, float value)
{
    if (Weapon3DItem* preview = Last_ShowWeapon.Get()) preview->SetXYOffset(isX, value);
    // The comparison ends the circle between slider and panel: if SetValue reports back through
    // onValueChanged, the second pass finds the value already equal and does not set it again.
    if (engine::Slider* slider = (isX ? XSlider : YSlider).Get(); slider && slider->GetValue() != value)
        slider->SetValue(value);
    // For a gun that is not owned the preview still follows the slider, but there is nowhere to
    // keep the offset.
    if (!savegun) return;
    float& stored = isX ? savegun->XValue : savegun->YValue;
    if (stored != value) stored = value;
}

void UIWeaponPanel::SliderReleased(engine::SceneObject*)
{
    AudioManager::Instance()->PlaySound(AudioType::equip);
    FreshWeaponIcon();
}

// The parameter hides the panel's field of the same name, so opening or closing the tattoo page
// does not change whether the panel itself counts as shown.
void UIWeaponPanel::SetPaintPage(bool shown)
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    if (PaintingPage) PaintingPage->SetActive(shown);
    if (shown) ScrollToTattoo();
}

// TattoID is used as a row of the owned list, not as the number in the texture's name, so the
// order of that list must stay stable for saved guns.
void UIWeaponPanel::ScrollToTattoo()
{
    if (savegun && !savegun->Tatto.empty() && paintListView) paintListView->MovePanelToItemIndex(savegun->TattoID);
}

void UIWeaponPanel::CreatePaintList()
{
    engine::RecyclingListView* list = paintListView.Get();
    if (!list) return;
    const auto& owned = SaveData::Instance().SaveTattoDataList;
    list->InitListView(owned ? static_cast<int>(owned->size()) : 0,
                       [this](engine::RecyclingListView& view, int index) { return PaintEntry(view, index); });
}

engine::RecyclingListItem* UIWeaponPanel::PaintEntry(engine::RecyclingListView& list, int index)
{
    const auto& owned = SaveData::Instance().SaveTattoDataList;
    if (!owned || index < 0 || index >= static_cast<int>(owned->size())) return nullptr;
    engine::RecyclingListItem* item = list.NewListViewItem("PaintItem");
    auto* entry = item ? item->GetSceneObject()->GetComponent<PaintItem>() : nullptr;
    if (!entry) return item;
    // Views are recycled for other rows while scrolling, so the one-time setup is guarded by a
    // flag, while Fresh runs for every row the view takes on.
    if (!item->isInitHandlerCalled) {
        entry->Init();
        item->isInitHandlerCalled = true;
    }
    // The name comes from the stored number and the id from the position. With owned numbers 7 and
    // 3, row 1 is "Tatto3" with id 1.
    entry->Fresh("Tatto" + std::to_string((*owned)[static_cast<std::size_t>(index)]), index, false);
    return item;
}

void UIWeaponPanel::FreshAllShowPaint()
{
    if (paintListView) paintListView->RefreshAllShownItem();
}

void UIWeaponPanel::ClearOtherWeaponTatto(int gunID)
{
    std::shared_ptr<GunData> gun;
    for (const auto& row : gunDatas)
        if (row && row->ID == gunID) gun = row;
    if (!gun) return;
    Weapon3DItem* preview = PreviewOf(gun->GunName);
    if (!preview) return;
    MediumManager* medium = MediumManager::Instance();
    // Cleared before the search, so that a card left from an earlier request is not taken for this
    // one if no card matches.
    medium->ClearWeaponItem = nullptr;
    for (const auto& card : weaponItems)
        if (card && card->GunID == gunID) {
            medium->ClearWeaponItem = card->GetSceneObject();
            break;
        }
    preview->GetSceneObject()->SetActive(true);
    Other_ClearWeapon = preview;
    engine::Transform* place = preview->GetTransform();
    // Parked far to the side but active, so its camera, which moves with it, can film it away from
    // the gun on display.
    place->SetLocalPosition({1000.0f, 0.0f, place->GetLocalPosition().z});
    StartRoutine(SetOpenObjDelay(0.04f, gun->GunName));
    // Still in time for the icon, which the routine started above takes after its delay.
    preview->SetMat(nullptr);
}

// Counts bag entries, including those set to null by a sale or a fitting, so it is a number of
// positions. A bag that does not exist counts as 0.
int UIWeaponPanel::BagCount() const
{
    const auto& bag = SaveData::Instance().PlayerData.PlayerSpaceWeaponEquipList;
    return bag ? static_cast<int>(bag->size()) : 0;
}

void UIWeaponPanel::FreshAllSlots()
{
    for (int slot = 0; slot < static_cast<int>(EquipImages.size()); ++slot)
        FreshImage(slot);
}

void UIWeaponPanel::SetWeaponEquipPageActice(bool shown)
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    if (WeaponEquipPage) WeaponEquipPage->SetActive(shown);
    if (shown) AddWeaponGrid();
}

void UIWeaponPanel::AddWeaponGrid()
{
    MediumManager::Instance()->isSetFirstWeaponEquip = true;
    engine::RecyclingGridView* grid = _weaponEquipLoopGirdView.Get();
    // The grid is initialised once, on the first opening of the page; later openings resize and
    // refill it.
    if (grid && isGridViewFirstOpen) {
        grid->InitGridView(AttachmentRules::GridSize(BagCount()),
                           [this](engine::RecyclingGridView& view, int index, int row, int col) {
                               return AttachmentCell(view, index, row, col);
                           });
        isGridViewFirstOpen = false;
    } else if (grid) {
        // Resized first, so that the refill's first spare, which chooses itself, is not filled over again.
        grid->SetListItemCount(AttachmentRules::GridSize(BagCount()), true);
        grid->RefreshAllShownItem();
    }
    // Sent after the grid is filled, because filling it can change which spare is chosen and with
    // it the price to show.
    EventCenter::Broadcast(EventTypeEnum::FreshWeqSellMoney);
}

engine::RecyclingListItem* UIWeaponPanel::AttachmentCell(engine::RecyclingGridView& grid, int index, int row, int col)
{
    if (index < 0 || index >= AttachmentRules::GridSize(BagCount())) return nullptr;
    engine::RecyclingListItem* item = grid.NewListViewItem("Grid");
    auto* cell = item ? item->GetSceneObject()->GetComponent<WeaponEquipGrid>() : nullptr;
    if (!cell) return item;
    // Same scheme as in PaintEntry: setup once per recycled view, contents on each use.
    if (!item->isInitHandlerCalled) {
        cell->Init();
        item->isInitHandlerCalled = true;
    }
    cell->FreshGrid(index, row, col);
    return item;
}

// Returns null when nothing is chosen. Callers read WeaponEquip from the result without a further
// test, so a view that counts as chosen has to hold an attachment.
WeaponEquipItem* UIWeaponPanel::ChosenSpare() const
{
    engine::SceneObject* chosen = MediumManager::Instance()->WeaponEquipItem.Get();
    auto* view = chosen ? chosen->GetComponent<WeaponEquipItem>() : nullptr;
    // A view the grid has reused for another entry no longer stands for the player's choice.
    return view && view->IsChosen() ? view : nullptr;
}

void UIWeaponPanel::FreshWeqSellMoney()
{
    if (!text_SellWeq) return;
    const WeaponEquipItem* chosen = ChosenSpare();
    if (!chosen) {
        text_SellWeq->text = "000";
        return;
    }
    // This price is for the label. SellWeaponEquip works it out again from the chosen spare, so a
    // label that lags behind cannot change what is paid.
    _sellMoney = AttachmentRules::SellPrice(chosen->WeaponEquip->RadioValue);
    text_SellWeq->text = std::to_string(_sellMoney);
}

// The sold entry is set to null and not erased, because views address the bag by position. Selling
// index 1 of A, B, C leaves A, null, C, and the view of C keeps its valid index 2.
void UIWeaponPanel::SellWeaponEquip()
{
    WeaponEquipItem* chosen = ChosenSpare();
    auto& bag = SaveData::Instance().PlayerData.PlayerSpaceWeaponEquipList;
    if (!chosen || !bag || chosen->Index < 0 || chosen->Index >= static_cast<int>(bag->size())) return;
    const int price = AttachmentRules::SellPrice(chosen->WeaponEquip->RadioValue);
    AudioManager::Instance()->PlaySound(AudioType::money);
    GameManager::Instance()->ChangePlayerMoney(price, AttachmentRules::SellCoins(price));
    (*bag)[static_cast<std::size_t>(chosen->Index)] = nullptr;
    chosen->GetSceneObject()->SetActive(false);
    // Dropping the choice makes ChosenSpare return null, so a second click on the button does not
    // sell the same spare again.
    MediumManager::Instance()->WeaponEquipItem = nullptr;
}

void UIWeaponPanel::EquipWeaponEquip()
{
    WeaponEquipItem* chosen = ChosenSpare();
    auto& bag = SaveData::Instance().PlayerData.PlayerSpaceWeaponEquipList;
    if (!chosen || !savegun || !bag || chosen->Index < 0 || chosen->Index >= static_cast<int>(bag->size())) return;
    AudioManager::Instance()->PlaySound(AudioType::equip);
    if (!savegun->WeaponEquipEquipDic) savegun->WeaponEquipEquipDic.emplace();
    // Looking up an unused slot creates a null entry for it. Code that reads this map must
    // therefore test the pointer as well as whether the key exists.
    std::shared_ptr<WeaponEquipData>& slot = (*savegun->WeaponEquipEquipDic)[ClickIndex];
    auto& entry = (*bag)[static_cast<std::size_t>(chosen->Index)];
    if (slot) {
        engine::Log::Info(slot->Name + "   " + chosen->WeaponEquip->Name);
        // Both names are references, so the swap changes the gun and the bag directly. The old
        // attachment takes over the spare's bag position, and the view is filled again to show it.
        std::swap(slot, entry);
        chosen->Init(entry, chosen->Index);
    } else {
        // An empty slot takes the spare and leaves a null in its bag position, which keeps the
        // indices of the other views valid. The hidden view must then stop being the chosen one.
        slot = entry;
        entry = nullptr;
        chosen->GetSceneObject()->SetActive(false);
        engine::Log::Info("已删除");
        MediumManager::Instance()->WeaponEquipItem = nullptr;
    }
    FreshImage(ClickIndex);
    SetWeaponEquipPageActice(false);
    FreshMainWeaponPropItems();
    for (const auto& card : weaponItems)
        if (WeaponItem* view = card.Get(); view && view->saveGun) view->FreshCardInfo();
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerPower);
}

// Treats an unknown gun, a missing map, a missing key and a null entry alike: the slot shows its
// empty look.
void UIWeaponPanel::FreshImage(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(EquipImages.size())) return;
    std::shared_ptr<WeaponEquipData> fitted;
    if (savegun && savegun->WeaponEquipEquipDic)
        if (const auto found = savegun->WeaponEquipEquipDic->find(slot); found != savegun->WeaponEquipEquipDic->end())
            fitted = found->second;
    engine::Image* image = EquipImages[static_cast<std::size_t>(slot)].Get();
    if (!fitted || !image) {
        SetEquipImageActive(slot, false);
        return;
    }
    engine::Log::Info(fitted->Name);
    image->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, fitted->Name);
    // The search includes inactive objects, since a slot being filled for the first time still has
    // its picture switched off at this point.
    if (auto* label = image->GetSceneObject()->GetComponentInChildren<engine::Text>(true)) {
        if (const auto text = EquipItem::Label(*fitted)) label->text = *text;
        label->color = EquipItem::StarColor(fitted->Star);
    }
    if (!image->GetSceneObject()->IsActiveSelf()) SetEquipImageActive(slot, true);
}

// Shows either the picture or the empty look, the opposite of each other. The index is not checked
// here, so callers must pass a slot within EquipImages, as FreshImage does.
void UIWeaponPanel::SetEquipImageActive(int slot, bool shown)
{
    engine::Image* image = EquipImages[static_cast<std::size_t>(slot)].Get();
    if (!image) return;
    image->GetSceneObject()->SetActive(shown);
    engine::Transform* parent = image->GetTransform()->GetParent();
    if (parent && parent->GetChildCount() > 0) parent->GetChild(0)->GetSceneObject()->SetActive(!shown);
}

// Lets the hint blink on the first empty slot, provided the bag has entries. With slot 0 fitted
// and slots 1 and 2 empty, slot 1 blinks and the hint of slot 2 is switched off.
void UIWeaponPanel::FreshEquipBtnLight()
{
    bool firstEmpty = true;
    const bool spares = BagCount() > 0;
    for (int slot = 0; slot < static_cast<int>(EquipButtons.size()); ++slot) {
        engine::Button* button = EquipButtons[static_cast<std::size_t>(slot)].Get();
        ImageFadeShow* hint = button ? button->GetSceneObject()->GetComponentInChildren<ImageFadeShow>(true) : nullptr;
        bool fitted = false;
        if (savegun && savegun->WeaponEquipEquipDic)
            if (const auto found = savegun->WeaponEquipEquipDic->find(slot);
                found != savegun->WeaponEquipEquipDic->end() && found->second)
                fitted = true;
        if (fitted) {
            engine::Log::Info("装备" + std::to_string(slot) + "位置不是空");
            continue;
        }
        const bool blink = firstEmpty && spares;
        // Cleared before the hint is tested, so a first empty slot without a hint still uses up
        // the turn and the blinking does not move on to a later slot.
        firstEmpty = false;
        if (!hint) continue;
        hint->GetSceneObject()->SetActive(blink);
        hint->ShowFade(blink);
    }
}

}  // namespace game
