/*
 * Runs the prize wheel as a cycle. Get, paid with gold or a free draw, or Free, through a video,
 * leads to Rotate; waitToRotate turns the wheel and EndSpin opens the card it stops at and empties
 * that sector. RefreshPrize then draws the extra prizes anew, and PrizeCut puts the chosen one
 * into the empty sector. isChooseSkill is true while the wheel is full and may spin, and false
 * from the win until the pick; _isRotating covers the turning itself.
 */
#include "game/menus/progression/UIRotatePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Format.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/progression/WheelRules.h"

#include <functional>

namespace game {

namespace {
constexpr int SpinVideo = 1;  // the rewarded video's purpose code of a spin
constexpr float RefreshDelay = 2.6f;
constexpr std::size_t FreshEffects = 3;  // the extra prizes that sparkle when drawn anew

// Children without an AwardItem are left out, so positions in the result follow the items and not
// the child indices.
std::vector<engine::Ref<AwardItem>> ItemsUnder(const engine::Ref<engine::SceneObject>& parent)
{
    std::vector<engine::Ref<AwardItem>> items;
    if (!parent) return items;
    engine::Transform* layout = parent->GetTransform();
    for (int i = 0; i < layout->GetChildCount(); ++i)
        if (auto* item = layout->GetChild(i)->GetSceneObject()->GetComponent<AwardItem>()) items.emplace_back(item);
    return items;
}

engine::Image* ButtonImage(const engine::Ref<engine::Button>& button)
{
    return button ? button->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void UIRotatePanel::Start()
{
    BindClick(btn_Back, this, std::mem_fn(&UIRotatePanel::ClosePanel));
    BindClick(btn_Close, this, std::mem_fn(&UIRotatePanel::ClosePanel));
    BindClick(btn_Get, this, std::mem_fn(&UIRotatePanel::Get));
    BindClick(btn_Free, this, std::mem_fn(&UIRotatePanel::Free));
    // The normal sprites are kept before any spin, since SetButtonSprites overwrites them with the
    // gray one.
    if (engine::Image* image = ButtonImage(btn_Get)) _getBtnInitSprite = image->sprite;
    if (engine::Image* image = ButtonImage(btn_Free)) _freeBtnInitSprite = image->sprite;
    EventCenter::AddListener(EventTypeEnum::RewardADRotatePanelFree, CallBack<>(this, &UIRotatePanel::Rotate));
    listening = true;
    InitSet();
    initPrize();
}

// Start may never have run, in which case there is no listener to remove.
void UIRotatePanel::OnDestroy()
{
    if (listening)
        EventCenter::RemoveListener(EventTypeEnum::RewardADRotatePanelFree, CallBack<>(this, &UIRotatePanel::Rotate));
}

void UIRotatePanel::OnEnter()
{
    PanelLook::ShowPopping(*this, canvasGroup, _panel.Get());
    // Rebuilt at each opening from the player's one-star skills; DrawPrize only asks whether there
    // are any, to tell DrawKind if a skill can be drawn.
    TotalSkillDatas.clear();
    for (const auto& skill : MediumManager::Instance()->GetAlreadyHasSkillDatas())
        if (skill && skill->Star == 1) TotalSkillDatas.push_back(skill);
    ShowPrice();
    // A wheel closed while its extra prizes were being drawn draws them again.
    if (!isChooseSkill && !_isRotating && !refreshing && !_prizeAddItemList.empty() && !_prizeAddItemList[0]->isLucency)
        StartRoutine(RefreshPrize());
}

// Deactivation stops the routines: a refresh that was waiting has to start again.
void UIRotatePanel::OnDisable() { refreshing = false; }

void UIRotatePanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIRotatePanel::ClosePanel()
{
    // A spin has to finish in view: closing is refused until EndSpin clears the flag.
    if (_isRotating) return;
    UIBase::ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
}

void UIRotatePanel::ShowPrice()
{
    const bool free = SaveData::Instance().IsFreePrizeDraw;
    if (_goldBar)
        _goldBar->text =
            free ? MediumManager::Instance()->LocalTextOr("1282", "FREE") : std::to_string(WheelRules::SpinPrice);
    if (_goldBarImage) _goldBarImage->SetActive(!free);
}

// Draws the kind first, then a card of that kind. Skills and weapons come as CardPieces pieces,
// the two equipment kinds without a piece count, and every other kind ends up as a TATTO card.
std::shared_ptr<RewardCardItem> UIRotatePanel::DrawPrize() const
{
    const GetRewardCommon& maker = GetRewardCommon::Instance();
    auto card = std::make_shared<RewardCardItem>();
    const CardEnum kind = WheelRules::DrawKind(engine::Random::Value(), !TotalSkillDatas.empty());
    switch (kind) {
    case CardEnum::SKILL:
        card->Init(kind, maker.GetARandomAlreadyHasSkillData(), WheelRules::CardPieces);
        break;
    case CardEnum::WEAPON:
        card->Init(kind, maker.GetARandomAlreadyHasGunData(), WheelRules::CardPieces);
        break;
    case CardEnum::WEAPONEQUIP:
        card->Init(kind, maker.GetAWeaponEquipData(nullptr, false, 0));
        if (card->WeaponEquipData) engine::Log::Info("武器装备名称是：" + card->WeaponEquipData->Name);
        break;
    case CardEnum::EQUIP:
        card->Init(kind, maker.GetAEquipData(nullptr, false, 0));
        if (card->EquipData) engine::Log::Info("装备名称是：" + card->EquipData->Name);
        break;
    default:
        card->Init(CardEnum::TATTO, maker.GetARandomTattoCardID());
        break;
    }
    return card;
}

void UIRotatePanel::InitSet()
{
    _awardItemList = ItemsUnder(_RewardParent);
    isChooseSkill = true;
    for (std::size_t i = 0; i < _awardItemList.size(); ++i)
        _awardItemList[i]->Init(static_cast<int>(i), DrawPrize());
}

// The extras are filled from the start but can't be picked yet: their choose buttons stay hidden
// until RefreshPrize has drawn them anew after a win.
void UIRotatePanel::initPrize()
{
    _prizeAddItemList = ItemsUnder(_Prize);
    for (std::size_t i = 0; i < _prizeAddItemList.size(); ++i) {
        AwardItem& item = *_prizeAddItemList[i];
        item._uiRotate = this;
        item.Init(static_cast<int>(i), DrawPrize());
        item.isLucency = false;
        if (item.btn_Choose) item.btn_Choose->GetSceneObject()->SetActive(false);
    }
}

void UIRotatePanel::Get()
{
    if (_isRotating || !isChooseSkill) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    SaveData& save = SaveData::Instance();
    // A free draw is used before any gold is touched, and the price label is refreshed at once.
    // Without one, a failed gold change ends the click before the wheel moves.
    if (save.IsFreePrizeDraw) {
        save.IsFreePrizeDraw = false;
        ShowPrice();
    } else if (!GameManager::Instance()->ChangePlayerGold(-WheelRules::SpinPrice, 2)) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        return;
    }
    Rotate();
}

// Only asks for the video. The spin itself comes later, when the RewardADRotatePanelFree event
// calls Rotate.
void UIRotatePanel::Free()
{
    if (_isRotating || !isChooseSkill) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    MediumManager* medium = MediumManager::Instance();
    medium->WhitchAds = SpinVideo;
    medium->ShowVideo();
}

void UIRotatePanel::SetButtonSprites(bool gray)
{
    if (engine::Image* image = ButtonImage(btn_Get)) image->sprite = gray ? _grayBtnSprite : _getBtnInitSprite;
    if (engine::Image* image = ButtonImage(btn_Free)) image->sprite = gray ? _grayBtnSprite : _freeBtnInitSprite;
}

void UIRotatePanel::Rotate()
{
    // A video's spin also waits for the pick of the last one.
    if (_isRotating || !isChooseSkill) return;
    SetButtonSprites(true);
    AudioManager::Instance()->PlaySound(AudioType::RotatePrize);
    _isRotating = true;
    // Each spin starts from zero, so the stopping angle depends on this spin's steps alone and not
    // on where the last one ended.
    if (_Turntable) _Turntable->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    whichReward = engine::Random::Range(1, WheelRules::Sectors + 1);
    // Adjacent sectors get separate ranges: 2 gives 91 to 129 and 3 gives 135 to 173, leaving 6
    // degrees free around each border.
    const float theta = engine::Random::Range(3.0f + 44.0f * whichReward, 44.0f * whichReward + 41.0f);
    TotalZEuler = WheelRules::FirstStep(theta);
    engine::Log::Info("第几个" + std::to_string(whichReward));
    engine::Log::Info("角度" + engine::format::General(TotalZEuler));
    StartRoutine(waitToRotate());
}

// Turns by a step that shrinks by 1/200 of its first size each frame, so the wheel slows evenly
// and stops after about 200 frames. The steps add up to about 100.5 times the first: one of 10
// degrees turns the wheel about 1005. The total doesn't depend on the frame rate, but the duration
// does.
engine::Routine UIRotatePanel::waitToRotate()
{
    const float decrement = TotalZEuler / 200.0f;
    while (true) {
        if (_Turntable) _Turntable->GetTransform()->Rotate({0.0f, 0.0f, 1.0f}, TotalZEuler);
        TotalZEuler -= decrement;
        if (TotalZEuler <= 0.0f) break;
        co_await engine::NextFrame{};
    }
    EndSpin();
}

void UIRotatePanel::EndSpin()
{
    _isRotating = false;
    // The prize is read from the angle the wheel really has, not from whichReward.
    const float angle = _Turntable ? _Turntable->GetTransform()->GetLocalEulerAngles().z : 0.0f;
    const int sector = WheelRules::SectorOf(angle);
    engine::Log::Info("Z轴" + std::to_string(sector));
    // A wheel with fewer items than sectors may stop where there is no item; the spin then ends
    // without a prize.
    if (sector >= static_cast<int>(_awardItemList.size())) return;
    _selectAwardItem = _awardItemList[sector];
    _selectAwardItem->OpenCard();
    // Blocks further spins until PrizeCut has filled the sector emptied here.
    isChooseSkill = false;
    _selectAwardItem->isConceal = true;
    _selectAwardItem->ConcealSprite(nullptr);
    StartRoutine(RefreshPrize());
}

engine::Routine UIRotatePanel::RefreshPrize()
{
    // Marks the wait, so that OnEnter doesn't start a second refresh beside this one.
    refreshing = true;
    co_await engine::WaitForSeconds(RefreshDelay);
    refreshing = false;
    AudioManager::Instance()->PlaySound(AudioType::Fresh);
    for (std::size_t i = 0; i < _prizeAddItemList.size(); ++i) {
        AwardItem& item = *_prizeAddItemList[i];
        item.Init(static_cast<int>(i), DrawPrize());
        // Marks the extras as drawn anew; OnEnter reads this on the first one to tell whether the
        // refresh is still owed.
        item.isLucency = true;
        if (item.RefreshSpecialEffect && i < FreshEffects) item.RefreshSpecialEffect->Play();
        if (item._Reward) item._Reward->GetSceneObject()->SetActive(true);
        if (item.btn_Choose) item.btn_Choose->GetSceneObject()->SetActive(true);
    }
}

// Ends the cycle with the chosen card: spins are allowed again and all extras lose their choose
// button, so one win gives one pick.
void UIRotatePanel::PrizeCut(const std::shared_ptr<RewardCardItem>& card)
{
    isChooseSkill = true;
    for (const auto& extra : _prizeAddItemList) {
        extra->isLucency = false;
        if (extra->btn_Choose) extra->btn_Choose->GetSceneObject()->SetActive(false);
        engine::Log::Info("选择的" + std::to_string(extra->_index));
    }
    if (AwardItem* won = _selectAwardItem.Get()) {
        // The sector emptied in EndSpin is uncovered with the chosen card, which makes it a prize
        // of the next spins.
        won->isConceal = false;
        won->ConcealSprite(card);
    }
    SetButtonSprites(false);
}

}  // namespace game
