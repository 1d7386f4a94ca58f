#include "game/menus/arsenal/UIWeaponPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/RowCopies.h"

#include <functional>

namespace game {

namespace {
constexpr PropEnum GunStats[] = {PropEnum::Firepower, PropEnum::Ammunition, PropEnum::CriticalStrike,
                                 PropEnum::Accuracy};

}  // namespace

void UIWeaponPanel::Start()
{
    BindClick(btn_Upgrade, this, std::mem_fn(&UIWeaponPanel::WeaponUpgradeBtnClick));
    FreshGunDatas();
    SetGunInfo();
    SetPropInfo();
    started = true;
    OnEnter();
    EventCenter::AddListener(EventTypeEnum::SelectMyWeapon, CallBack<>(this, &UIWeaponPanel::SelectGun));
}

void UIWeaponPanel::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::SelectMyWeapon, CallBack<>(this, &UIWeaponPanel::SelectGun));
    scrollTween.Kill();
}

void UIWeaponPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (!started) return;  // the first showing comes before the cards exist; Start finishes it
    FreshGunDatas();
    WeaponItemsInit();
    MediumManager::Instance()->FreshPlayerSpaceWeaponEquipList();
    if (weaponItems.empty()) return;
    for (const auto& card : weaponItems)
        if (WeaponItem* view = card.Get(); view && view->saveGun) view->FreshCardInfo();
    SelectGun();
}

void UIWeaponPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIWeaponPanel::FreshGunDatas()
{
    gunDatas = GunUpgradeRules::OwnedFirst(MediumManager::Instance()->GetGunDatas(), SaveData::Instance());
}

void UIWeaponPanel::SetGunInfo() { weaponItems = CopyRows<WeaponItem>(WeaponParent.Get(), gunDatas.size()); }

void UIWeaponPanel::SetPropInfo() { propItems = CopyRows<PropItem>(PropItemPool.Get(), std::size(GunStats)); }

void UIWeaponPanel::WeaponItemsInit()
{
    MediumManager* medium = MediumManager::Instance();
    const int mainWeapon = SaveData::Instance().PlayerData.MainWeapon;
    for (std::size_t i = 0; i < weaponItems.size() && i < gunDatas.size(); ++i) {
        WeaponItem* card = weaponItems[i].Get();
        if (!card) continue;
        card->Init(gunDatas[i]);
        if (card->GunID != mainWeapon) continue;
        medium->SelectWeaponItem = card->GetSceneObject();
        card->SetSelected(true);
        MoveToSelectGunPosY(static_cast<int>(i));
    }
}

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
    const int level = savegun ? savegun->GunLevel : 0;
    if (text_Money) text_Money->text = std::to_string(GunUpgradeRules::UpgradeCost(level));
    if (text_Level) text_Level->text = std::to_string(level);
    if (WeaponItem* card = _selectWeaponItem.Get(); card && card->data) {
        if (text_Name) text_Name->text = card->data->ShowName;
        if (engine::Image* image = Weapon3DImage.Get()) {
            image->sprite = MediumManager::Instance()->GetGunSprite(card->data->GunName);
            image->GetSceneObject()->SetActive(image->sprite != nullptr);
        }
    }
    FreshMainWeaponPropItems();
}

void UIWeaponPanel::FreshMainWeaponPropItems()
{
    for (std::size_t i = 0; i < propItems.size(); ++i)
        if (PropItem* row = propItems[i].Get()) row->Init(GunStats[i]);
    const WeaponItem* card = _selectWeaponItem.Get();
    const int stars = card && card->data ? card->data->Star : 0;
    engine::Log::Info("当前枪的星级：" + std::to_string(stars));
    if (engine::SceneObject* pool = StarPool.Get())
        for (int k = 0; k < pool->GetTransform()->GetChildCount(); ++k)
            pool->GetTransform()->GetChild(k)->GetSceneObject()->SetActive(k < stars);
}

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
                auto* rect = static_cast<engine::RectTransform*>(background);
                EventCenter::Broadcast<engine::Vector3, engine::Vector2, engine::Transform*>(
                    EventTypeEnum::ShowNotEnoughTips, rect->GetPosition(),
                    engine::Vector2{rect->GetRect().width, rect->GetRect().height}, bar->GetTransform());
            }
        engine::Log::Info("碎片数量不足");
        return;
    }
    if (!GameManager::Instance()->ChangePlayerMoney(-GunUpgradeRules::UpgradeCost(level), 2)) {
        audio->PlaySound(AudioType::wrong);
        engine::Log::Info("钱不够");
        return;
    }
    audio->PlaySound(AudioType::gradeup);
    PlayUpgradeEffect();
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

void UIWeaponPanel::MoveToSelectGunPosY(int index)
{
    scrollTween.Kill();
    StartRoutine(ScrollRoutine(index));
}

engine::Routine UIWeaponPanel::ScrollRoutine(int index)
{
    co_await engine::WaitForSeconds(0.01f);
    auto* grid = WeaponParent ? static_cast<engine::RectTransform*>(WeaponParent->GetTransform()) : nullptr;
    if (!grid) co_return;
    auto* parent = dynamic_cast<engine::RectTransform*>(grid->GetParent());
    const auto* layout = WeaponParent->GetComponent<engine::GridLayoutGroup>();
    const float cell = layout ? layout->cellSize.y : 0.0f;
    const float target =
        GunUpgradeRules::ScrollTarget(index, static_cast<int>(weaponItems.size()), cell, grid->GetRect().height,
                                      parent ? parent->GetRect().height : 0.0f);
    engine::Log::Info("自动移动到对应的位置：" + std::to_string(target) + " 序号为：" + std::to_string(index));
    scrollTween = engine::TweenAnchorPosY(grid, target, 0.5f);
}

}  // namespace game
