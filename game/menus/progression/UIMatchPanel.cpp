/*
 * Runs the lobby for ranked team matches: it shows the player's rank and stars, settles pending
 * points and reveals the other players' cards one by one. SetUp works once: it binds the buttons,
 * collects the cards and stars and calls SetRankInfo, which applies the points and starts
 * ShowAddStar to play the gain. BeginClick starts or cancels matching, and the StartToRankMatch
 * event runs PlayersInit, which fills the cards from GameManager's roster. The star animation
 * waits on flags in MediumManager, so whatever raises one must see that it is lowered again.
 */
#include "game/menus/progression/UIMatchPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ChildComponents.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RankEnum.h"
#include "game/menus/progression/RankRules.h"
#include "game/menus/progression/UIMainPanel.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace game {

namespace {
// Seconds between one star and the next, and the length of the short pauses in ShowAddStar.
constexpr float StarStep = 0.25f;

engine::SceneObject* ChildObject(engine::Transform* parent, const char* name)
{
    engine::Transform* child = parent ? parent->Find(name) : nullptr;
    return child ? child->GetSceneObject() : nullptr;
}

// The reward showing, the level-up gift and a star fly-in hold the animation; the strict wait also the card panel.
bool OverlaysClear(bool withCards)
{
    const MediumManager* medium = MediumManager::Instance();
    return !medium->isRewardShowOpen && !medium->isOpenLevelRewardPanel && !medium->IsStarFlying &&
           !(withCards && medium->isOpenRewardPanel);
}
}  // namespace

void UIMatchPanel::Start() { SetUp(); }

void UIMatchPanel::SetUp()
{
    // Set before anything else is done, so a second call binds no click and adds no listener
    // twice.
    if (setUp) return;
    setUp = true;
    BindClick(btn_Chalange, this, std::mem_fn(&UIMatchPanel::BeginClick));
    BindClick(btn_AddRankLevel, this, std::mem_fn(&UIMatchPanel::AddRankLevel));
    BindClick(btn_SubRankLevel, this, std::mem_fn(&UIMatchPanel::SubRankLevel));
    BindClick(btn_AddGold, this, std::mem_fn(&UIMatchPanel::AddGold));
    // The cheats are for developer builds only.
    const bool developer = engine::Settings::Current().GetBool("DeveloperMode", false);
    for (const engine::Ref<engine::Button>* cheat : {&btn_AddRankLevel, &btn_SubRankLevel, &btn_AddGold})
        if (engine::Button* button = cheat->Get()) button->GetSceneObject()->SetActive(developer);

    _roundOne1List = ChildrenWith<Message>(
        engine::Ref<engine::SceneObject>(ChildObject(_teamMate ? _teamMate->GetTransform() : nullptr, "1")));
    _startLook.Take(btn_Chalange.Get());
    SaveData& save = SaveData::Instance();
    // The first card belongs to the player, so FreshMemberBtns and PlayersInit start at index 1.
    if (!_roundOne1List.empty())
        if (Message* card = _roundOne1List.front().Get())
            card->Init(*GameManager::Instance()->MakePlayerRecord(save.RankPoint));
    // Must be filled and initialised before SetRankInfo, which lights these stars.
    _rankStarList = ChildrenWith<RankStarItem>(_starParent.Get());
    for (const engine::Ref<RankStarItem>& star : _rankStarList)
        if (RankStarItem* item = star.Get()) item->Init();
    SetRankInfo();
    const std::array<engine::Ref<MatchMemberBtn>*, 3> sizes{&_memBerThreeBtn, &_memBerFourBtn, &_memBerFiveBtn};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (MatchMemberBtn* button = sizes[i]->Get()) button->Init(static_cast<int>(i));
    FreshMemberBtns();
    EventCenter::AddListener(EventTypeEnum::StartToRankMatch, CallBack<>(this, &UIMatchPanel::StartToRankMatch));
    EventCenter::AddListener(EventTypeEnum::MatchFreshMemberBtns, CallBack<>(this, &UIMatchPanel::FreshMemberBtns));
    listening = true;
}

void UIMatchPanel::OnDestroy()
{
    if (!listening) return;
    EventCenter::RemoveListener(EventTypeEnum::StartToRankMatch, CallBack<>(this, &UIMatchPanel::StartToRankMatch));
    EventCenter::RemoveListener(EventTypeEnum::MatchFreshMemberBtns, CallBack<>(this, &UIMatchPanel::FreshMemberBtns));
}

void UIMatchPanel::OnEnter()
{
    GetSceneObject()->SetActive(true);
    PanelLook::Show(*this, canvasGroup);
    StartRoutine(AutoMatchFill());
}

void UIMatchPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

engine::Routine UIMatchPanel::AutoMatchFill()
{
    // FillFromRoster needs the cards that SetUp collects; the wait of one frame leaves room for
    // Start to run first.
    co_await engine::NextFrame();
    if (!MediumManager::Instance()->IsAutoMatch) co_return;
    _startLook.Show(true);
    FillFromRoster();
}

void UIMatchPanel::FillFromRoster()
{
    const auto& roster = GameManager::Instance()->OneSportPlayerList;
    const std::size_t cards = std::min(roster.size(), _roundOne1List.size());
    for (std::size_t i = 0; i < cards; ++i)
        if (Message* card = _roundOne1List[i].Get(); card && roster[i]) card->Init(*roster[i]);
}

bool UIMatchPanel::Matching() const { return _startLook.Matching(); }

void UIMatchPanel::FreshMemberBtns()
{
    const int index = SaveData::Instance().MatchPlayerCountIndex;
    for (const engine::Ref<MatchMemberBtn>* size : {&_memBerThreeBtn, &_memBerFourBtn, &_memBerFiveBtn})
        if (MatchMemberBtn* button = size->Get()) button->SetState(index);
    for (std::size_t i = 1; i < _roundOne1List.size(); ++i)
        if (Message* card = _roundOne1List[i].Get()) {
            // The match size is index + 3 with the player included: at index 1, cards 1 to 3 are
            // open and card 4 is locked.
            if (static_cast<int>(i) < index + 3)
                card->UnknownSet();
            else
                card->LockSet();
        }
}

void UIMatchPanel::ShowRankName()
{
    const SaveData& save = SaveData::Instance();
    if (engine::Text* name = _rankName.Get())
        name->text = RankTitle(save.RankLevel, save.RankPoint, save.RankLevelCount);
}

void UIMatchPanel::ShowRankIcon(int level)
{
    if (engine::Image* icon = _rankIcon.Get())
        icon->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::RankIconAtlas,
                                                              std::to_string(std::clamp(level, 1, 31)));
}

// Draws the icon and stars from before the pending points, then applies the points and leaves both
// to ShowAddStar. The rank name does not wait: it is redrawn at once with the new rank.
void UIMatchPanel::SetRankInfo()
{
    SaveData& save = SaveData::Instance();
    GameManager* game = GameManager::Instance();
    const int levelBefore = save.RankLevel;
    ShowObject(_streak, true);
    ShowRankName();
    const int s0 = save.RankPoint / RankRules::PointsPerStar;
    _showStarIndex = s0 - 1;
    ShowRankIcon(levelBefore);
    const int lit = RankRules::TeamRank::StarsOf(save.RankPoint);
    for (std::size_t i = 0; i < _rankStarList.size(); ++i)
        if (RankStarItem* star = _rankStarList[i].Get()) star->StarShowInit(static_cast<int>(i) < lit);
    game->IsRankMatching = false;
    if (game->RankAddPoint == 0) return;

    const RankRules::TeamRank::Applied applied = RankRules::TeamRank::ApplyPendingPoints(save, game->RankAddPoint);
    if (engine::Text* streak = _streakCount.Get()) streak->text = "+" + std::to_string(applied.bonus);
    ShowRankName();
    engine::Log::Info("初始化星星数：" + std::to_string(s0) + " 结算后星星数：" + std::to_string(applied.starsAfter));
    // Must be read before UpdateBestRank below, which brings the best rank up to date; compared
    // afterwards, a new best level would go unnoticed and no stars would fly.
    const bool starFly = save.RankBestLevel < save.RankLevel;
    StartRoutine(ShowAddStar(applied.levelsGained, s0, applied.starsAfter, starFly));
    RankRules::UpdateBestRank(save);
    game->RankAddPoint = 0;
}

// Stops at the end of the list. A missing star still takes its beat of 0.25 seconds, so four stars
// take one second.
engine::Routine UIMatchPanel::LightStars(int from, int count)
{
    for (int i = 0; i < count; ++i) {
        const int index = from + i;
        if (index < 0 || index >= static_cast<int>(_rankStarList.size())) break;
        if (RankStarItem* star = _rankStarList[static_cast<std::size_t>(index)].Get()) star->StarShow(true);
        co_await engine::WaitForSeconds(StarStep);
    }
}

// A level gain completes the old level and then counts the new one from zero; otherwise only the
// difference is lit, so s0 of 2 and s1 of 5 light indexes 2, 3 and 4.
engine::Routine UIMatchPanel::ShowAddStar(int addLevel, int s0, int s1, bool starFly)
{
    MediumManager* medium = MediumManager::Instance();
    int added = s1 - s0;
    const auto overlays = [] { return OverlaysClear(false); };
    const auto allOverlays = [] { return OverlaysClear(true); };
    co_await engine::WaitUntil(overlays);
    co_await engine::WaitForSeconds(StarStep);
    const auto giftClosed = [medium] { return !medium->isOpenLevelRewardPanel; };
    co_await engine::WaitUntil(giftClosed);
    if (addLevel > 0) {
        co_await LightStars(s0, static_cast<int>(_rankStarList.size()) - s0);
        ShowRankIcon(SaveData::Instance().RankLevel);
        if (engine::Image* icon = _rankIcon.Get())
            if (engine::SceneObject* mark = ChildObject(icon->GetTransform(), "RankUp")) mark->SetActive(true);
        // The card panel must be closed too before the stars fly or go out.
        co_await engine::WaitUntil(allOverlays);
        if (starFly) {
            FlyStars();
            // FlyStars raises isOpenLevelRewardPanel before it returns, so this holds until the
            // flag is lowered. If the flight could not start, FlyStars leaves the flag alone and
            // the animation goes on.
            co_await engine::WaitUntil(overlays);
        } else {
            for (const engine::Ref<RankStarItem>& star : _rankStarList)
                if (RankStarItem* item = star.Get()) item->StarShowInit(false);
        }
        // Counting restarts for the new level: lighting begins at index 0 and covers all s1 stars.
        _showStarIndex = -1;
        added = s1;
        co_await engine::WaitForSeconds(StarStep);
        co_await engine::WaitForSeconds(StarStep);
    } else {
        co_await engine::WaitForSeconds(StarStep);
    }
    co_await engine::WaitUntil(overlays);
    co_await LightStars(_showStarIndex + 1, added);
    co_await engine::WaitUntil(allOverlays);
    if (starFly) UIManager::Instance()->PushPanel(UIPanelType::UIRankPanel);
}

// Records one owed gift on either path, so a missing fly-in or menu frame costs the player the
// flight but not the gift.
void UIMatchPanel::FlyStars()
{
    SaveData::Instance().PlayerData.RankPower += engine::Random::Range(50, 100);
    EventCenter::Broadcast<>(EventTypeEnum::FreshPlayerPower);
    _flyStarCount = 0;
    MediumManager* medium = MediumManager::Instance();
    StarCollectionMove* fly = _starFlyContrl.Get();
    UIMainPanel* frame = UIMainPanel::Instance.Get();
    if (!fly || !frame) {
        engine::Log::Error("Team lobby: no star fly-in or menu frame; the level-up gift is kept for later");
        SaveData::Instance().UnRecievedLevelGiftCount += 1;
        return;
    }
    // Raised before the flight starts, so ShowAddStar, which waits on it next, cannot run ahead.
    medium->isOpenLevelRewardPanel = true;
    // Counted before the fly-in: cut short by the scene, it stays to be paid on a later visit.
    SaveData::Instance().UnRecievedLevelGiftCount += 1;
    // Counted outside the panel: the fly-in may outlive it by a frame when the menu scene ends.
    const auto arrived = std::make_shared<int>(0);
    // The callback may come after the panel is gone, so it reaches the panel through a Ref that it
    // checks on each arrival.
    const engine::Ref<UIMatchPanel> self(this);
    fly->PlayStarTween(_starParent.Get(), frame->ExpParent.Get(), [arrived, self](bool destroyed) {
        *arrived += 1;
        if (UIMatchPanel* panel = self.Get()) panel->_flyStarCount = *arrived;
        StarFlyPerFinished(*arrived, destroyed);
    });
}

// Called for each star, but only the arrival that brings the count to StarsPerLevel acts, so a
// flight opens one gift panel at most. It uses no panel state, since the panel may be gone by
// then.
void UIMatchPanel::StarFlyPerFinished(int arrived, bool isDestroy)
{
    if (arrived != RankRules::TeamRank::StarsPerLevel) return;
    MediumManager* medium = MediumManager::Instance();
    if (isDestroy) {
        // No gift panel will open to lower the flag.
        medium->isOpenLevelRewardPanel = false;
        return;
    }
    medium->AddedLevelCount = 1;
    AudioManager::Instance()->PlaySound(AudioType::newWeapon);
    UIManager::Instance()->PushPanel(UIPanelType::UILevelRewardPanel);
}

void UIMatchPanel::BeginClick()
{
    GameManager* game = GameManager::Instance();
    // The same button starts and cancels. The reveal is stopped before the roster it reads is
    // emptied.
    if (game->IsRankMatching) {
        game->IsRankMatching = false;
        EventCenter::Broadcast<>(EventTypeEnum::CancelMatch);
        StopRoutine(reveal);
        game->OneSportPlayerList.clear();
        _startLook.Show(false);
        return;
    }
    // Drawn before the match starts, since PlayersInit takes its pace from it.
    game->MatchTime = engine::Random::Range(1.0f, 3.0f);
    AudioManager::Instance()->PlaySound(AudioType::click);
    game->RankMatchStart();
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

void UIMatchPanel::StartToRankMatch()
{
    _startLook.Show(true);
    // An earlier reveal still running would write to the same cards.
    StopRoutine(reveal);
    reveal = StartRoutine(PlayersInit());
}

engine::Routine UIMatchPanel::PlayersInit()
{
    SaveData& save = SaveData::Instance();
    GameManager* game = GameManager::Instance();
    // Each level below the present one counts 100 points: level 3 with 40 points logs 240.
    engine::Log::Info("段位总分数：" + std::to_string(save.RankPoint + save.RankLevel * 100 - 100));
    // The clamp keeps the match between three and five players whatever the save holds: 0 gives 3,
    // 2 gives 5, and 7 also gives 5.
    const int n = std::clamp(save.MatchPlayerCountIndex, 0, 2) + 3;
    for (std::size_t i = 1; i < _roundOne1List.size(); ++i)
        if (Message* card = _roundOne1List[i].Get()) {
            card->UnknownSet();
            if (static_cast<int>(i) >= n) card->LockSet();
        }
    game->SetRankMatchPlayersInfos();
    const float step = game->MatchTime * 0.25f;
    std::vector<int> used;
    for (int shown = 1; shown < n; ++shown) {
        int k = 0;
        // Draws again until the seat is new. At most n - 2 seats are used at any draw and the
        // range covers 1 to n - 1, so a free one is always left to find.
        do {
            k = engine::Random::Range(1, n);
        } while (std::find(used.begin(), used.end(), k) != used.end());
        used.push_back(k);
        const auto& roster = GameManager::Instance()->OneSportPlayerList;
        // The cards or the roster may be shorter than n; such a seat is passed over but still
        // takes its pause.
        if (k < static_cast<int>(_roundOne1List.size()) && k < static_cast<int>(roster.size()) && roster[k])
            if (Message* card = _roundOne1List[static_cast<std::size_t>(k)].Get()) card->Init(*roster[k]);
        // With a MatchTime of 2 the pause lies between 0.1 and 0.5 seconds. The max keeps the
        // upper bound from falling below the lower.
        co_await engine::WaitForSeconds(engine::Random::Range(0.1f, std::max(step, 0.1f)));
    }
}

void UIMatchPanel::AddRankLevel()
{
    SaveData& save = SaveData::Instance();
    save.RankLevel += 1;
    save.PlayerData.PlayerLevel += 1;
}

void UIMatchPanel::SubRankLevel()
{
    SaveData& save = SaveData::Instance();
    save.PlayerData.PlayerLevel -= 1;
    // Rank levels count from 1, so stepping down from 1 stays there.
    save.RankLevel = std::max(save.RankLevel - 1, 1);
}

void UIMatchPanel::AddGold() { GameManager::Instance()->ChangePlayerGold(10000, 2); }

}  // namespace game
