/*
 * Runs the home tab: the timed reward box, the two gun pickers with their wear, the match start
 * and the queue of pop-ups that follow a battle. OnEnter fills the tab from the save and starts a
 * routine that refreshes wear every minute, while Update drives the box's countdown. Pop-ups are
 * ordered by coroutines that wait on flags in MediumManager, so a flag must be set before its
 * panel is pushed and cleared when that panel goes. Listeners are added in Awake and removed in
 * OnDestroy.
 */
#include "game/menus/progression/UIMainContentPanel.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/PlayerModelCtrl.h"
#include "game/menus/progression/GunWearLook.h"
#include "game/menus/progression/RankRules.h"
#include "game/menus/progression/SelectWeaponItem.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

namespace {
// Gives the position of a gun in the list, or -1 if it isn't there. ChangeMainWeapon and
// ChangeSubWeapon do nothing on -1, and ShowSelectWeaponInfo logs it.
int IndexOfGun(const std::vector<std::shared_ptr<GunData>>& guns, int gunID)
{
    for (std::size_t i = 0; i < guns.size(); ++i)
        if (guns[i] && guns[i]->ID == gunID) return static_cast<int>(i);
    return -1;
}

// Reads a gun's saved wear. A save without guns, an unknown id and a null entry all count as 0.
int WastageOf(int gunID)
{
    const auto& guns = SaveData::Instance().SaveGunDataDic;
    if (!guns) return 0;
    const auto found = guns->find(gunID);
    return found != guns->end() && found->second ? found->second->Wastage : 0;
}
}  // namespace

void UIMainContentPanel::Awake()
{
    // Listening from creation: the first show, which runs before Start, may already open a star box.
    AddListeners();
}

void UIMainContentPanel::Start()
{
    // The button pulses between its own scale and 0.98 without end, since a loop count of -1
    // repeats forever.
    if (engine::Button* start = btn_Start.Get())
        engine::TweenScale(start->GetTransform(), 0.98f, 1.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    BindButtons();
    // The start hint is for a player whose save counts no game yet.
    if (SaveData::Instance().GamePlayTotal == 0) StartRoutine(ShowStartMask());
}

void UIMainContentPanel::BindButtons()
{
    BindClick(btn_Start, this, std::mem_fn(&UIMainContentPanel::GameStart));
    BindClick(btn_Setting, this, std::mem_fn(&UIMainContentPanel::Setting));
    BindClick(btn_MainWeapon_Left, this, [](UIMainContentPanel& tab) { tab.ChangeMainWeapon(-1); });
    BindClick(btn_MainWeapon_Right, this, [](UIMainContentPanel& tab) { tab.ChangeMainWeapon(1); });
    BindClick(btn_SubWeapon_Left, this, [](UIMainContentPanel& tab) { tab.ChangeSubWeapon(-1); });
    BindClick(btn_SubWeapon_Right, this, [](UIMainContentPanel& tab) { tab.ChangeSubWeapon(1); });
    BindClick(btn_Stage_Left, this, [](UIMainContentPanel& tab) { tab.ChangeStage(-1); });
    BindClick(btn_Stage_Right, this, [](UIMainContentPanel& tab) { tab.ChangeStage(1); });
    // The box is held as a scene object, so its button has to be looked up, here for the click and
    // in ShowTimedBox for the lock.
    if (_TimeReward)
        if (auto* box = _TimeReward->GetComponent<engine::Button>())
            BindClick(engine::Ref<engine::Button>(box), this, std::mem_fn(&UIMainContentPanel::TimerRewardClick));
}

void UIMainContentPanel::AddListeners()
{
    EventCenter::AddListener(EventTypeEnum::FreshMainContentWeapon,
                             CallBack<>(this, &UIMainContentPanel::FreshWeaponsShow));
    EventCenter::AddListener(EventTypeEnum::ShowMainContentClickMask,
                             CallBack<bool>(this, &UIMainContentPanel::ShowMask));
    EventCenter::AddListener(EventTypeEnum::FreshMainWeapon, CallBack<>(this, &UIMainContentPanel::FreshWeaponsShow));
    EventCenter::AddListener(EventTypeEnum::GetTimeBoxReward, CallBack<>(this, &UIMainContentPanel::GetTimerReward));
    listening = true;
}

void UIMainContentPanel::RemoveListeners()
{
    // Makes a second call harmless. The callbacks hold this tab, so they must be gone before it is
    // destroyed.
    if (!listening) return;
    listening = false;
    EventCenter::RemoveListener(EventTypeEnum::FreshMainContentWeapon,
                                CallBack<>(this, &UIMainContentPanel::FreshWeaponsShow));
    EventCenter::RemoveListener(EventTypeEnum::ShowMainContentClickMask,
                                CallBack<bool>(this, &UIMainContentPanel::ShowMask));
    EventCenter::RemoveListener(EventTypeEnum::FreshMainWeapon,
                                CallBack<>(this, &UIMainContentPanel::FreshWeaponsShow));
    EventCenter::RemoveListener(EventTypeEnum::GetTimeBoxReward, CallBack<>(this, &UIMainContentPanel::GetTimerReward));
}

void UIMainContentPanel::OnDestroy() { RemoveListeners(); }

void UIMainContentPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    // The save pointer doubles as the mark of a first show: it is null until the branch below sets
    // it, and stays set for later shows.
    if (save) {
        ShowSoldier();  // back from another tab; on the first show the menu's stage decides for itself
    } else {
        save = &SaveData::Instance();
        MediumManager* medium = MediumManager::Instance();
        medium->SelectStageID = save->CurrentStage;
        medium->SelectMissionID = save->StageMission;
        FreshWeaponsShow();
        FreshStageShow();
    }
    // ShowTimedBox compares these two fields and doesn't read the clock itself, so both are set
    // before the call.
    dt = engine::DateTime::Now();
    _dateTime = save->RewardData;
    ShowTimedBox();
    // The old routine is stopped before a new one starts, so that two shows in a row don't leave
    // two refresh loops running.
    StopRoutine(refreshRoutine);
    refreshRoutine = StartRoutine(RefreshRoutine());
}

void UIMainContentPanel::OnResume() { ShowSoldier(); }

void UIMainContentPanel::ShowSoldier()
{
    // The stage is searched for on every call, and nothing happens when the scene has none.
    if (PlayerModelCtrl* stage = engine::FindObjectOfType<PlayerModelCtrl>()) stage->OpenCloseLight(true);
}

void UIMainContentPanel::OnExit()
{
    StopRoutine(refreshRoutine);
    starsShowing = false;  // a star animation left behind stops with the tab
    PanelLook::Hide(*this, canvasGroup, 0.0f, false);
}

void UIMainContentPanel::Setting()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    UIManager::Instance()->PushPanel(UIPanelType::UISettingPanel);
}

void UIMainContentPanel::ShowMask(bool show)
{
    if (engine::SceneObject* mask = click_Mask.Get()) mask->SetActive(show);
}

// ---- timed box ----

void UIMainContentPanel::ShowTimedBox()
{
    // With a box last taken at 12:00 and dig at 10, it is ready at 12:10. At 12:03:30 the text
    // reads 06:30 and the button is locked; at exactly 12:10 the text goes, the badge appears and
    // the button unlocks.
    const engine::DateTime readyAt = _dateTime.AddMinutes(dig);
    isCease = dt >= readyAt;
    if (!isCease) _timeSpan = readyAt - dt;
    if (engine::Text* countdown = _timeText.Get()) {
        countdown->GetSceneObject()->SetActive(!isCease);
        if (!isCease) countdown->text = _timeSpan.ToString("mm\\:ss");
    }
    if (engine::Image* badge = img_Advertising.Get()) badge->GetSceneObject()->SetActive(isCease);
    if (_TimeReward)
        if (auto* box = _TimeReward->GetComponent<engine::Button>()) box->interactable = isCease;
}

void UIMainContentPanel::Update()
{
    // A ready box needs no more ticking. Before the first show there is no start time to count
    // from, hence the test of save.
    if (isCease || !save) return;
    dt = engine::DateTime::Now();
    ShowTimedBox();
}

void UIMainContentPanel::TimerRewardClick()
{
    // Uses the time of the last tick. Update stops once the box is ready, and by then dt has
    // already passed this limit.
    if (dt < _dateTime.AddMinutes(dig)) return;
    MediumManager* medium = MediumManager::Instance();
    medium->WhitchAds = 7;
    medium->ShowVideo();
}

// Pays the timed box when its reward event arrives: 1000 MONEY and 10 BULLION go to the reward
// panel as cards, and the ten minutes start again.
void UIMainContentPanel::GetTimerReward()
{
    MediumManager* medium = MediumManager::Instance();
    // The card list is shared through MediumManager, so cards of an earlier reward must be dropped
    // first.
    medium->RewardCardList.clear();
    for (const auto& [kind, amount] : {std::pair{CardEnum::MONEY, 1000}, std::pair{CardEnum::BULLION, 10}}) {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(kind, amount, kind == CardEnum::MONEY);
        medium->RewardCardList.push_back(card);
    }
    medium->isJustOpenCard = false;
    // Raised before the push, so OverlaysClear and Busy already see the reward while its panel
    // opens.
    medium->isRewardShowOpen = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
    SaveData& data = SaveData::Instance();
    // The new start time goes into the save as well as the field, because OnEnter reloads it from
    // there.
    data.RewardData = engine::DateTime::Now();
    _dateTime = data.RewardData;
    isCease = false;
    // With dt equal to the start time the countdown begins at a full 10:00 and the button locks at
    // once.
    dt = data.RewardData;
    ShowTimedBox();
}

// ---- wear ----

engine::Routine UIMainContentPanel::RefreshRoutine()
{
    // Has no end of its own; OnExit and the next OnEnter stop it through refreshRoutine. Real time
    // is used, so a changed time scale doesn't alter the minute.
    while (true) {
        Refresh();
        co_await engine::WaitForSecondsRealtime(60.0f);
    }
}

void UIMainContentPanel::Refresh()
{
    engine::Log::Info("刷新枪信息");
    // Wear is updated in the save first, because the two calls below read it from there.
    MediumManager::Instance()->ReflashAllSaveGunsWarm();
    ShowSelectWeaponInfo(0);
    ShowSelectWeaponInfo(1);
}

// ---- gun pickers ----

void UIMainContentPanel::FreshWeaponsShow()
{
    gunDatas = MediumManager::Instance()->GetAlreadyHasGunList();
    // With null entries gone, the pickers can use a gun at a valid index without testing it. The
    // indexes are looked up afterwards, since erasing shifts positions.
    std::erase(gunDatas, nullptr);
    const PlayerData& player = SaveData::Instance().PlayerData;
    mainweaponIndex = IndexOfGun(gunDatas, player.MainWeapon);
    subweaponIndex = IndexOfGun(gunDatas, player.SubWeapon);
    ShowSelectWeaponInfo(0);
    ShowSelectWeaponInfo(1);
}

void UIMainContentPanel::ChangeMainWeapon(int direct)
{
    // Main and sub take up two guns, so a list of two or fewer has no other gun to change to. A
    // negative index means the saved gun is not in the list and there is no place to step from.
    if (gunDatas.size() <= 2 || mainweaponIndex < 0) return;
    mainweaponIndex = StepPicker(mainweaponIndex, subweaponIndex, static_cast<int>(gunDatas.size()), direct);
    // Saved before the redraw, because ShowSelectWeaponInfo takes the name and picture from the
    // index but the wear from the saved id.
    SaveData::Instance().PlayerData.MainWeapon = gunDatas[static_cast<std::size_t>(mainweaponIndex)]->ID;
    ShowSelectWeaponInfo(0);
}

void UIMainContentPanel::ChangeSubWeapon(int direct)
{
    if (gunDatas.size() <= 2 || subweaponIndex < 0) return;
    subweaponIndex = StepPicker(subweaponIndex, mainweaponIndex, static_cast<int>(gunDatas.size()), direct);
    SaveData::Instance().PlayerData.SubWeapon = gunDatas[static_cast<std::size_t>(subweaponIndex)]->ID;
    ShowSelectWeaponInfo(1);
}

// Draws one picker: 0 is the main gun and 1 the sub gun. Both arrays have two slots, so no other
// value may be passed.
void UIMainContentPanel::ShowSelectWeaponInfo(int i)
{
    const int index = i == 0 ? mainweaponIndex : subweaponIndex;
    // Covers the -1 of a gun that isn't owned as well as an empty list, before the index is used.
    if (index < 0 || index >= static_cast<int>(gunDatas.size())) {
        engine::Log::Error(std::string(i == 0 ? "The main" : "The sub") +
                           " gun is not an owned gun; its picker stays empty");
        return;
    }
    const GunData& gun = *gunDatas[static_cast<std::size_t>(index)];
    if (engine::Text* name = weaponNames[static_cast<std::size_t>(i)].Get()) name->text = gun.ShowName;
    const PlayerData& player = SaveData::Instance().PlayerData;
    const int wastage = WastageOf(i == 0 ? player.MainWeapon : player.SubWeapon);
    GunWearLook::Apply(wastage, (i == 0 ? _HotAttack : _HotAttack1).Get(), (i == 0 ? _arrows : _arrows1).Get());
    SelectWeaponItem::ShowGunPicture(gun, weaponImages[static_cast<std::size_t>(i)].Get());
}

// ---- start ----

void UIMainContentPanel::GameStart()
{
    // A match already being made must not be started again by a second press.
    if (GameManager::Instance()->IsRankMatching) return;
    if (Busy()) return;
    AudioManager::Instance()->PlaySound(AudioType::start);
    AutoStartMatch();
}

void UIMainContentPanel::AutoStartMatch()
{
    SaveData& data = SaveData::Instance();
    GameManager* manager = GameManager::Instance();
    data.MatchPlayerCountIndex = 2;
    // These calls and the mode below prepare the match before the tips panel is pushed, since that
    // panel carries the start on from here.
    manager->RankMatchStart();
    manager->SetRankMatchPlayersInfos();
    data.GameEnum = static_cast<int>(GameEnum::MULTIPLAY_MODE);
    // The match-start panel sets the goal and clock, counts and reports the start, loads the scene and wears the
    // guns; a match made here skips the lobby's matchmaking display.
    MediumManager::Instance()->IsAutoMatch = true;
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

// ---- rate and free-gun checks ----

void UIMainContentPanel::StartRankChecks()
{
    // Owed gifts go first. PayKeptLevelGifts starts the same two checks when it is done, so the
    // return keeps them from running twice.
    if (SaveData::Instance().UnRecievedLevelGiftCount > 0) {
        StartRoutine(PayKeptLevelGifts());
        return;
    }
    StartRoutine(ShowRatePanel());
    StartRoutine(ShowFreeWeapon());
}

// Gifts earned before the game closed (or before a lobby's fly-in was cut short) open one after another; each
// opening of the gift panel pays one of them.
engine::Routine UIMainContentPanel::PayKeptLevelGifts()
{
    MediumManager* medium = MediumManager::Instance();
    SaveData& data = SaveData::Instance();
    co_await engine::WaitForSeconds(0.1f);
    const auto clear = [this, medium] { return OverlaysClear() && !medium->isOpenRewardPanel; };
    const auto giftClosed = [medium] { return !medium->isOpenLevelRewardPanel; };
    // The tries are fixed at the start, so the loop ends even if an opening fails to lower the
    // count. With three gifts owed it opens the panel three times at most, and fewer if the count
    // reaches zero sooner.
    for (int tries = data.UnRecievedLevelGiftCount; tries > 0 && data.UnRecievedLevelGiftCount > 0; --tries) {
        co_await engine::WaitUntil(clear);
        OpenLevelGift();
        // The gift panel lowers this flag in its OnExit, so the next gift waits until the current
        // one has gone.
        co_await engine::WaitUntil(giftClosed);
    }
    StartRoutine(ShowRatePanel());
    StartRoutine(ShowFreeWeapon());
}

void UIMainContentPanel::OpenLevelGift()
{
    MediumManager* medium = MediumManager::Instance();
    medium->AddedLevelCount = 1;
    AudioManager::Instance()->PlaySound(AudioType::newWeapon);
    // Raised before the push; otherwise the wait for the gift to close could pass before the panel
    // had opened.
    medium->isOpenLevelRewardPanel = true;
    UIManager::Instance()->PushPanel(UIPanelType::UILevelRewardPanel);
}

engine::Routine UIMainContentPanel::ShowRatePanel()
{
    co_await engine::WaitForSeconds(0.1f);
    SaveData& data = SaveData::Instance();
    // At or past the planned count: a visit missed (the app closed in battle) must not end the prompts.
    if (data.GamePlayTotal < data.ShowRateLevel || data.IsShowRate != 0) co_return;
    MediumManager::Instance()->isShowRatePanel = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIRatePanel);
    // The gap between prompts grows by one each time: with a planned count of 3 and an interval of
    // 2, the next prompts are planned for 5 and then 8 games.
    data.ShowRateLevel += data.RateShowInterval;
    data.RateShowInterval += 1;
}

engine::Routine UIMainContentPanel::ShowFreeWeapon()
{
    GameManager* manager = GameManager::Instance();
    // The offer needs a game played since the last check. The count is reset at once, so the same
    // games can't bring a second offer, even when no gun is found below.
    if (manager->ThisTimePlayCount <= 0) co_return;
    manager->ThisTimePlayCount = 0;
    const MediumManager* medium = MediumManager::Instance();
    co_await engine::WaitForSeconds(0.1f);
    const auto clear = [this, medium] {
        return OverlaysClear() && !medium->isOpenRewardPanel && !medium->isShowRatePanel;
    };
    co_await engine::WaitUntil(clear);
    // A rate prompt may come up during this pause, so its flag is tested once more before the
    // offer.
    co_await engine::WaitForSeconds(0.1f);
    const auto rateClosed = [medium] { return !medium->isShowRatePanel; };
    co_await engine::WaitUntil(rateClosed);
    MediumManager* shop = MediumManager::Instance();
    const auto& owned = SaveData::Instance().SaveGunDataDic;
    for (const std::shared_ptr<GunData>& gun : shop->m_gunDatas) {
        // Takes the first gun in list order that has Star 0 and isn't owned yet. Without a saved
        // gun dictionary no gun counts as owned.
        if (!gun || gun->Star != 0 || (owned && owned->contains(gun->ID))) continue;
        // The reward panel gets its gun and the free flag through MediumManager, so both are set
        // before the push.
        shop->isFreeRewardWeapon = true;
        shop->WeaponStoreSelectGunData = gun;
        UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
        // One gun per check; without this the loop would push a panel for every match.
        co_return;
    }
}

engine::Routine UIMainContentPanel::ShowStartMask()
{
    co_await engine::WaitForSeconds(0.25f);
    const MediumManager* medium = MediumManager::Instance();
    const auto clear = [this, medium] { return OverlaysClear() && !medium->isOpenRewardPanel; };
    // The hint waits for other overlays to close, so that it doesn't appear together with them.
    co_await engine::WaitUntil(clear);
    if (engine::SceneObject* hint = _startMask.Get()) {
        hint->SetActive(true);
        engine::TweenScale(hint->GetTransform(), 1.0f, 0.2f);
    }
}

bool UIMainContentPanel::Busy() const
{
    return starsShowing || !OverlaysClear() || MediumManager::Instance()->isOpenRewardPanel;
}

// The common test behind the pop-up queue: no reward shown, no level gift open, no star in flight
// and no star box waiting to open. The reward panel's own flag isn't included, so callers that
// care about it test it as well.
bool UIMainContentPanel::OverlaysClear() const
{
    const MediumManager* medium = MediumManager::Instance();
    return !medium->isRewardShowOpen && !medium->isOpenLevelRewardPanel && !medium->IsStarFlying &&
           StarBoxItem::PendingOpenings() == 0;
}

// Narrower than OverlaysClear: an open level gift or a flying star doesn't count here.
bool UIMainContentPanel::RewardShowing() const
{
    return MediumManager::Instance()->isRewardShowOpen || StarBoxItem::PendingOpenings() > 0;
}

}  // namespace game
