/*
 * Paints the running mode's battle counters and turns them into victory or defeat. Start picks the
 * mode, subscribes to the shared BattleDataModel and then fills it through InitDisPlay; from there
 * a changed counter arrives in Display by property name, updates its labels and, where kills
 * settle the mode, goes on to Decide. Timed modes also run MutilTimerDown, which ends in Decide
 * with the clock over. The kill feed is separate: events and taunt routines place rows through
 * PlaceKillRow, and RefreshKillList slides them to their places. Event listeners are held only
 * between OnEnable and OnDisable.
 */
#include "game/hud/BattleHUD.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/BattleOutcome.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/BattleLink.h"
#include "game/combat/CameraControl.h"
#include "game/combat/SimplePlayerHealth.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/hud/HudCanvas.h"
#include "game/hud/feed/KillItem.h"

#include <optional>

namespace game {

namespace {

constexpr int EndlessGoal = BattleOutcome::EndlessKillGoal;

void SetText(const BattleHUD::TextRef& text, const std::string& value)
{
    // An unset or destroyed label is skipped, so callers needn't know which labels a scene
    // provides.
    if (text) text->text = value;
}

// The defence bar's zombie level: "LEVEL 3" in the player's language.
std::string EnemyLevelText(int level)
{
    return MediumManager::Instance()->LocalTextOr("1352", "LEVEL") + " " + std::to_string(level);
}

void SetFill(const BattleHUD::ImageRef& image, float fill)
{
    if (image) image->fillAmount = fill;
}

void SetShown(const BattleHUD::ObjectRef& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Share of the bodies still standing; a stage without bodies shows an empty bar rather than no number.
float LeftShare(int total, int kills) { return total > 0 ? float(total - kills) / float(total) : 0.0f; }

// Matches that the two sides' kills can settle. Not the same set as HasRosters, which leaves out
// MATCH_MODE and takes in DEATH_MODE.
bool IsTeamMatch(GameEnum mode) { return mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::MATCH_MODE; }

// Team and death matches: the modes with two rosters of five.
bool HasRosters(GameEnum mode) { return mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::DEATH_MODE; }

// The modes whose kills are never answered by a taunt.
bool TauntsAfterKills(GameEnum mode)
{
    // True for a mode outside these four, where AddKillItem goes on to its 30 percent roll.
    return mode != GameEnum::CHICKEN_MODE && mode != GameEnum::ZOMBIE_MODE && mode != GameEnum::SPDEFENCE_MODE &&
           mode != GameEnum::SURVIVAL_MODE;
}

constexpr float RowStep = 60.0f;
constexpr float RowGap = 10.0f;  // below the first row
constexpr float RowEntry = 100.0f;
constexpr float RowSlideSeconds = 0.2f;
constexpr int PhizCount = 6;

void ShowBodyPhiz(int uid, int n)
{
    if (EnemyDemo* spawner = EnemyDemo::Instance()) spawner->ShowAIEmociton(uid, n);
}

}  // namespace

std::string BattleHUD::ClockText(int minutes, int seconds)
{
    return engine::format::Padded(minutes, 2) + ":" + engine::format::Padded(seconds, 2);
}

// Rows run downwards from index 1 at y 0; the extra gap applies from the second row on, so index 2
// rests at -70 and index 3 at -130. Index 0, the hidden template, comes out at +50, above the
// list.
float BattleHUD::KillRowY(int index) { return -(RowStep * float(index - 1) + (index == 1 ? 0.0f : RowGap)); }

// A sliver of life still shows: 0.2 reads "1", so "0" appears only at or below zero.
std::string BattleHUD::HpText(float hp) { return hp <= 0.0f ? "0" : std::to_string(engine::Mathf::CeilToInt(hp)); }

void BattleHUD::Awake() { HudCanvas::PutBehindPanels(*GetSceneObject()); }

// Must stay the mirror of OnDisable: a listener added here and not removed there would still point
// at a disabled HUD. Removal builds a new CallBack, so object, method and argument types have to
// match those given here.
void BattleHUD::OnEnable()
{
    ListenToFeed(true);
    EventCenter::AddListener(EventTypeEnum::ShowOrHideFreezeEffect,
                             CallBack<bool>(this, &BattleHUD::ShowOrHideFreezeEffect));
    EventCenter::AddListener(EventTypeEnum::ReflashZombieUnlessLevelInfo,
                             CallBack<int>(this, &BattleHUD::ReflashZombieUnlessLevelInfo));
    EventCenter::AddListener(EventTypeEnum::FreshDeathModeMoneyShow,
                             CallBack<>(this, &BattleHUD::FreshDeathModeMoneyShow));
}

void BattleHUD::OnDisable()
{
    ListenToFeed(false);
    EventCenter::RemoveListener(EventTypeEnum::ShowOrHideFreezeEffect,
                                CallBack<bool>(this, &BattleHUD::ShowOrHideFreezeEffect));
    EventCenter::RemoveListener(EventTypeEnum::ReflashZombieUnlessLevelInfo,
                                CallBack<int>(this, &BattleHUD::ReflashZombieUnlessLevelInfo));
    EventCenter::RemoveListener(EventTypeEnum::FreshDeathModeMoneyShow,
                                CallBack<>(this, &BattleHUD::FreshDeathModeMoneyShow));
}

void BattleHUD::Start()
{
    InitGameManager* controller = InitGameManager::Instance();
    // Without a controller the HUD counts in a model of its own; Decide then ends nothing, as it
    // needs the controller too.
    battleData = controller ? controller->battleData : std::make_shared<BattleDataModel>();
    // Read before the subscription and InitDisPlay, because Display and the setup both choose
    // their labels by it.
    _gameEnum = GameEnum(SaveData::Instance().GameEnum);
    // Kept for the counters' whole life; by handle, so a HUD gone first is skipped.
    const engine::Ref<BattleHUD> self(this);
    battleData->AddPropertyChanged(
        PropertyChangedEventHandler::Of(this, 0, [self](BattleDataModel* sender, const PropertyChangedEventArgs& e) {
            if (BattleHUD* hud = self.Get()) hud->Display(sender, e);
        }));
    // Runs after the subscription, so the values it sets reach the labels through Display as well.
    InitDisPlay();
    if (controller && controller->FPSController)
        tr_CrossHair = controller->FPSController->GetTransform()->Find("Canvas/CrossHair");
    LinkDamageOverlay();
    ShowTopUI();
    // The first child becomes the pattern that PlaceKillRow copies. It stays in place as child 0,
    // which is why visible rows count from index 1; without it the feed places no rows.
    if (_killSettleParent && _killSettleParent->GetChildCount() > 0) {
        _killItemTemplate = _killSettleParent->GetChild(0)->GetSceneObject();
        _killItemTemplate->SetActive(false);
    }
    StartRoutine(StartGamePhiz());
}

void BattleHUD::LinkDamageOverlay()
{
    InitGameManager* controller = InitGameManager::Instance();
    if (!controller || !controller->FPSController) return;
    if (auto* health = controller->FPSController->GetComponent<SimplePlayerHealth>())
        health->damageOverlay = image_DamageEffect;
}

void BattleHUD::InitDisPlay()
{
    BattleDataModel& data = *battleData;
    // The properties go in before the hit points: ShowHp divides by their health, and a health of
    // 0 would draw an empty bar.
    data.SetPlayerPropValue(MediumManager::Instance()->GetPlayerFinalPropValue());
    data.SetKillCount(0);  // notifies while the total still reads -1, so nothing is decided here
    data.SetTotalCount(EnemyDemo::Instance() ? EnemyDemo::Instance()->EnemyCount : 0);
    data.SetPlayerHp(data.GetPlayerPropValue().health);
    const float moveSpeed = data.GetPlayerPropValue().moveSpeed;
    engine::Log::Info("玩家移动速度：" + engine::format::General(moveSpeed));
    // A speed property of 100 is the neutral value and gives 6; 150 gives 6.5 and 50 gives 5.5.
    if (CameraControl* look = CameraControl::Instance()) look->movementSpeed = (moveSpeed - 100.0f) / 100.0f + 6.0f;
    switch (_gameEnum) {
    case GameEnum::SINGLE_MODE:
        SetText(single_EnemyCount, std::to_string(data.GetTotalCount() - data.GetKillCount()));
        break;
    case GameEnum::ZOMBIE_MODE:
        ShowKills();
        SetText(_missionTitle, MediumManager::Instance()->LocalTextOr("1354", "MISSION") + " " +
                                   std::to_string(MediumManager::Instance()->SelectStageID) + "-" +
                                   std::to_string(MediumManager::Instance()->SelectMissionID));
        StartRoutine(ShowZombieMissionTitle());
        break;
    case GameEnum::MULTIPLAY_MODE:
    case GameEnum::MATCH_MODE:
        SetText(mutil_BlueCount, "00");
        SetText(mutil_RedCount, "00");
        // The kill goal stands beside the two counts; the same number is handed to BattleOutcome
        // in Decide.
        SetText(mutil_TotalCount, std::to_string(GameManager::Instance()->MatchKillTotalCount));
        StartRoutine(MutilTimerDown(mutil_Timer));
        break;
    case GameEnum::SURVIVAL_MODE:
        SetText(zombie_LevelCount, "1");
        // The bar drains as kills rise: full at 0 kills, a quarter gone once a quarter of
        // EndlessGoal is reached.
        SetFill(Image_EnemyUnlessProgress, float(EndlessGoal - data.GetKillCount()) / float(EndlessGoal));
        break;
    case GameEnum::DEATH_MODE:
        SetText(_deathModeMoneyText, "0");
        SetText(_deathModeGoldText, "0");
        SetText(_streakKillCount, "0");
        StartRoutine(MutilTimerDown(_death_Timer));
        break;
    case GameEnum::SPDEFENCE_MODE:
        SetText(_defenseMoney, "0");
        SetText(_defenseCard, "0");
        SetText(_defenseKillCount, "0");
        SetText(_defenseEnemyLevel, EnemyLevelText(1));
        break;
    case GameEnum::CHICKEN_MODE:
        // Replaces the spawner's count set above, so the number left starts from 99 whatever
        // EnemyCount says.
        data.SetTotalCount(ChickenTotal);
        ShowKills();
        BattleLink::Get().FreshChickenCollectEquipProp();
        break;
    }
}

void BattleHUD::ShowTopUI()
{
    // The tutorial counts nothing: its hints take the top of the screen, so no mode's bar shows.
    const std::optional<GameEnum> mode =
        GameManager::Instance()->IsTeachLevel ? std::nullopt : std::optional<GameEnum>(_gameEnum);
    // An empty optional equals no mode, so in the tutorial each comparison is false and all six
    // bars are hidden. The team bar tests `mode` first because it has to dereference it.
    SetShown(_singleTop, mode == GameEnum::SINGLE_MODE);
    SetShown(_zombieTop, mode == GameEnum::ZOMBIE_MODE || mode == GameEnum::CHICKEN_MODE);
    SetShown(_mutilTop, mode && IsTeamMatch(*mode));
    SetShown(_zombieTopUnless, mode == GameEnum::SURVIVAL_MODE);
    SetShown(_deathTop, mode == GameEnum::DEATH_MODE);
    SetShown(_zombieTopDefense, mode == GameEnum::SPDEFENCE_MODE);
}

void BattleHUD::ShowKills()
{
    // With 20 bodies and 5 kills the label reads "15" and the bar stands at 0.75.
    const BattleDataModel& data = *battleData;
    SetText(zombie_EnemyCount, std::to_string(data.GetTotalCount() - data.GetKillCount()));
    SetFill(Image_EnemyProgress, LeftShare(data.GetTotalCount(), data.GetKillCount()));
}

// Handles the notifications of the battle model. Names that match no branch are ignored, so a new
// counter needs a branch here before it shows; a renamed property would silently stop updating.
void BattleHUD::Display(BattleDataModel* /*sender*/, const PropertyChangedEventArgs& e)
{
    if (!battleData) return;
    const BattleDataModel& data = *battleData;
    const std::string& name = e.PropertyName;
    if (name == "KillCount" || name == "TotalCount") {  // a total set after the start shows at once too
        const int kills = data.GetKillCount();
        switch (_gameEnum) {
        case GameEnum::SINGLE_MODE:
            SetText(single_EnemyCount, std::to_string(data.GetTotalCount() - kills));
            break;
        case GameEnum::ZOMBIE_MODE:
        case GameEnum::CHICKEN_MODE:
            ShowKills();
            break;
        case GameEnum::SURVIVAL_MODE:
            SetFill(Image_EnemyUnlessProgress, float(EndlessGoal - kills) / float(EndlessGoal));
            break;
        case GameEnum::SPDEFENCE_MODE:
            SetText(_defenseKillCount, std::to_string(kills));
            // Money and cards are worked out from the kills each time, not added up: 7 kills show
            // 70 and 35.
            SetText(_defenseMoney, std::to_string(kills * 10));
            SetText(_defenseCard, std::to_string(kills * 5));
            break;
        default:
            // Leaves the method rather than the switch, so Decide is skipped. Team matches reach
            // it from ShowTeamKills instead, and death mode from its clock.
            return;  // the team modes count their sides
        }
        Decide(false);
    } else if (name == "PlayerHp") {
        ShowHp();
    } else if (name == "RedKillCount" || name == "BlueKillCount") {
        ShowTeamKills(name);
    }
}

void BattleHUD::ShowHp()
{
    const float hp = battleData->GetPlayerHp();
    const float health = battleData->GetPlayerPropValue().health;
    // The guard keeps a health of 0 from dividing; otherwise 75 of 150 points gives 0.5.
    const float fill = health > 0.0f ? hp / health : 0.0f;
    // This bar jumps to the new share at once while image_Follow takes half a second to reach it,
    // which leaves the lost part visible for a moment.
    SetFill(image_Blood, fill);
    if (image_Follow) engine::TweenFillAmount(image_Follow.Get(), fill, 0.5f).SetEase(engine::Ease::Linear);
    SetText(_hPText, HpText(hp));
}

void BattleHUD::ShowTeamKills(const std::string& name)
{
    // Any other name counts as blue; Display passes only the two team counters.
    const bool red = name == "RedKillCount";
    const int kills = red ? battleData->GetRedKillCount() : battleData->GetBlueKillCount();
    SetText(red ? mutil_RedCount : mutil_BlueCount, engine::format::Padded(kills, 2));
    const int goal = GameManager::Instance()->MatchKillTotalCount;
    // In float: modes without a goal count the player's deaths as red kills too.
    engine::Log::Info(std::string(red ? "红色杀敌" : "蓝色杀敌") +
                      engine::format::General(float(kills) / float(goal) * 10.0f));
    // Death mode also gets here, but its side counts only update the display; its clock decides.
    if (IsTeamMatch(_gameEnum)) Decide(false);
    EventCenter::Broadcast(EventTypeEnum::FreshMutilInfo);
    if (EnemyDemo* spawner = EnemyDemo::Instance()) {
        spawner->CheckAIKillCount();
        spawner->FreshAIMvpShow();
    }
}

void BattleHUD::Decide(bool clockOver)
{
    // When the clock runs out the mode is read afresh from the save data; a counter change uses
    // the one stored at Start.
    const GameEnum mode = clockOver ? GameEnum(SaveData::Instance().GameEnum) : _gameEnum;
    const BattleOutcome::Result result =
        BattleOutcome::Check(mode, *battleData, GameManager::Instance()->MatchKillTotalCount, clockOver);
    InitGameManager* controller = InitGameManager::Instance();
    // None means the battle goes on. Any result other than None and Victory ends it as a defeat.
    if (!controller || result == BattleOutcome::Result::None) return;
    if (result == BattleOutcome::Result::Victory)
        controller->Victory();
    else
        controller->Defeat();
}

// Counts down in steps of one second and then decides the match. The label is taken by value, so
// the routine keeps its own handle across waits, and a label that disappears is skipped while the
// clock runs on.
engine::Routine BattleHUD::MutilTimerDown(TextRef Timer)
{
    int minutes = GameManager::Instance()->MatchTimer;
    int seconds = GameManager::Instance()->MatchSeconds;
    SetText(Timer, ClockText(minutes, seconds));
    // A clock that starts at 00:00 never waits and goes straight to the decision.
    while (minutes > 0 || seconds > 0) {
        co_await engine::WaitForSeconds(1.0f);
        // Borrows from the minutes: 01:00 becomes 00:59. The loop condition ensures a minute is
        // left to borrow when the seconds are 0.
        if (--seconds < 0) {
            --minutes;
            seconds = 59;
        }
        SetText(Timer, ClockText(minutes, seconds));
    }
    engine::Log::Info("Time Over");
    Decide(true);
}

engine::Routine BattleHUD::ShowZombieMissionTitle()
{
    const auto started = [] { return GameManager::Instance()->IsStart; };
    // InitDisPlay starts this routine before play has necessarily begun, so the title holds back
    // until the game manager reports the start.
    co_await engine::WaitUntil(started);
    if (!_missionTitle) co_return;
    // Activated before the fade, since a title on an inactive object would not be seen.
    _missionTitle->GetSceneObject()->SetActive(true);
    // The callbacks capture this handle instead of the HUD, and test it each time because the text
    // may be destroyed between tweens. The title fades in for 0.5 seconds, stays for 2 and fades
    // out in 0.25.
    const TextRef title = _missionTitle;
    engine::TweenFade(title.Get(), 1.0f, 0.5f).OnComplete([title] {
        if (!title) return;
        engine::TweenFade(title.Get(), 0.0f, 0.25f).SetDelay(2.0f).OnComplete([title] {
            if (title) title->GetSceneObject()->SetActive(false);
        });
    });
}

void BattleHUD::ReflashZombieUnlessLevelInfo(int level)
{
    // Both labels are written whatever the mode; ShowTopUI has already hidden the bars that are
    // not in play.
    SetText(zombie_LevelCount, std::to_string(level));
    SetText(_defenseEnemyLevel, EnemyLevelText(level));
}

void BattleHUD::ShowOrHideFreezeEffect(bool active)
{
    if (image_FreezeEffect) engine::TweenFade(image_FreezeEffect.Get(), active ? 1.0f : 0.0f, 0.25f);
}

void BattleHUD::FreshDeathModeMoneyShow()
{
    // The event is heard in all modes, but only death mode has these labels in its bar.
    if (_gameEnum != GameEnum::DEATH_MODE) return;
    const InitGameManager* controller = InitGameManager::Instance();
    const int streak = controller ? controller->StreakKillCount : 0;
    SetText(_streakKillCount, std::to_string(streak));
    // Derived from the current streak, not from a running total, so the amounts fall when the
    // streak does: a streak of 4 shows 400 and 12.
    SetText(_deathModeMoneyText, std::to_string(streak * 100));
    SetText(_deathModeGoldText, std::to_string(streak * 3));
}

void BattleHUD::MutiltopClick()
{
    engine::Log::Info("点击进入对战信息");
    // The press works as a toggle. The flag is cleared before the panel is looked up, so a panel
    // already destroyed only costs the close call.
    if (isMocking == 1) {
        isMocking = 0;
        if (UIBase* panel = mutil.Get()) panel->ClosePanel();
        return;
    }
    isMocking = 1;
    engine::Log::Info("弹出对战信息" + std::to_string(1));
    UIManager::Instance()->PushPanel(UIPanelType::UIMutilInfoPanel);
    // Fetched after the push and kept as a handle for the next press to close.
    mutil = UIManager::Instance()->GetUI(UIPanelType::UIMutilInfoPanel);
}

}  // namespace game

namespace game {

void BattleHUD::ListenToFeed(bool listen)
{
    // Built once for both branches, so adding and removing name the same methods with the same
    // argument types.
    const auto kill = CallBack<std::string, std::string, bool, bool>(this, &BattleHUD::AddKillItem);
    const auto phiz = CallBack<std::string>(this, &BattleHUD::PlayerPhiz);
    const auto refresh = CallBack<>(this, &BattleHUD::RefreshKillList);
    const auto rival = CallBack<int>(this, &BattleHUD::KillPlayerEnemyShowPhiz);
    if (listen) {
        EventCenter::AddListener(EventTypeEnum::AddKillSettlement, kill);
        EventCenter::AddListener(EventTypeEnum::AddPhizSettlement, phiz);
        EventCenter::AddListener(EventTypeEnum::RefreshKillSettleList, refresh);
        EventCenter::AddListener(EventTypeEnum::KillPlayerEnemyPhiz, rival);
    } else {
        EventCenter::RemoveListener(EventTypeEnum::AddKillSettlement, kill);
        EventCenter::RemoveListener(EventTypeEnum::AddPhizSettlement, phiz);
        EventCenter::RemoveListener(EventTypeEnum::RefreshKillSettleList, refresh);
        EventCenter::RemoveListener(EventTypeEnum::KillPlayerEnemyPhiz, rival);
    }
}

KillItem* BattleHUD::PlaceKillRow()
{
    // Callers test the result: a missing template, parent or KillItem component means no row is
    // filled in, and the taunt or kill goes on without one.
    if (!_killItemTemplate || !_killSettleParent) return nullptr;
    engine::SceneObject* row =
        SceneNodePool::Instance()->CreateObject(_killItemTemplate.Get(), _killSettleParent.Get());
    if (!row) return nullptr;
    // The count includes the template and the new row, taken as the last child. The first row sees
    // a count of 2 and gets index 1, y 0; it starts 100 to the right, and RefreshKillList slides
    // it in.
    const int count = _killSettleParent->GetChildCount();
    row->GetTransform()->SetLocalPosition({RowEntry, KillRowY(count - 1), 0.0f});
    return row->GetComponent<KillItem>();
}

void BattleHUD::RefreshKillList()
{
    if (!_killSettleParent) return;
    // Each child is sent to the place its current index gives, so rows close up when an earlier
    // one has left. The hidden template moves along with them, which keeps index and child number
    // equal.
    for (int i = 0; i < _killSettleParent->GetChildCount(); ++i)
        engine::TweenLocalPosition(_killSettleParent->GetChild(i), {0.0f, KillRowY(i), 0.0f}, RowSlideSeconds);
}

void BattleHUD::AddKillItem(std::string killName, std::string deadName, bool /*isHeadShot*/, bool isTeam)
{
    if (KillItem* row = PlaceKillRow()) row->Init(killName, deadName, isTeam);
    RefreshKillList();
    // The mode is tested first, so modes without taunts draw no random number.
    if (!TauntsAfterKills(GameEnum(SaveData::Instance().GameEnum)) || engine::Random::Value() >= 0.3f) return;
    if (!isTeam)
        StartRoutine(EnemyPhiz(false));
    else if (killName != SaveData::Instance().PlayerData.PlayerName)
        StartRoutine(EnemyPhiz(true));
}

void BattleHUD::PlayerPhiz(std::string phiz)
{
    const int r = engine::Random::Range(0, 100);
    const PlayerData& player = SaveData::Instance().PlayerData;
    if (KillItem* row = PlaceKillRow()) row->InitPlayer(player.PlayerName, std::to_string(player.PlayerAvatar), phiz);
    RefreshKillList();
    // Values from 0 to 30 pass, a little over 30 percent, and an opponent then answers the
    // player's taunt.
    if (r <= 30) StartRoutine(EnemyPhiz(false));
}

void BattleHUD::KillPlayerEnemyShowPhiz(int uid) { StartRoutine(RivalPhiz(uid)); }

engine::Routine BattleHUD::RivalPhiz(int uid)
{
    co_await engine::WaitForSeconds(0.5f);
    // Looked up after the wait, and no wait follows while the iterator is in use, so the list
    // can't change under it. Empty slots are passed over, and an unknown uid ends the routine
    // without a row.
    const auto& opponents = GameManager::Instance()->TwoSportPlayerList;
    const auto rival =
        std::find_if(opponents.begin(), opponents.end(), [uid](const auto& p) { return p && p->UID == uid; });
    if (rival == opponents.end()) co_return;
    const std::string phiz = "sneer" + std::to_string(engine::Random::Range(1, PhizCount + 1));
    if (KillItem* row = PlaceKillRow()) row->InitPlayer((*rival)->Name, std::to_string((*rival)->Avatar), phiz);
    RefreshKillList();
    // A second opponent taunt always follows, one second later because EnemyPhiz waits first.
    StartRoutine(EnemyPhiz(false));
}

engine::Routine BattleHUD::StartGamePhiz()
{
    // Drawn only where it counts, so the other modes' random sequences stay as they were.
    if (!HasRosters(_gameEnum) && _gameEnum != GameEnum::MATCH_MODE) co_return;
    const int r = engine::Random::Range(0, 100);
    if (HasRosters(_gameEnum)) {
        // Drawn before the 30 percent test, so both outcomes use up the same number of random
        // draws here.
        const int k = engine::Random::Range(1, 6);
        engine::Log::Info("开局嘲讽次数" + std::to_string(k));
        if (r > 30) co_return;
        for (int i = 0; i < k; ++i) {
            // EnemyPhiz has its own one-second delay, so a count of 3 shows taunts about 1, 2 and
            // 3 seconds in. The match branch below waits first and shows its single taunt after
            // about 2.
            StartRoutine(EnemyPhiz(false));
            co_await engine::WaitForSeconds(1.0f);
        }
    } else {
        engine::Log::Info("开局嘲讽次数");
        if (r > 30) co_return;
        co_await engine::WaitForSeconds(1.0f);
        StartRoutine(EnemyPhiz(false));
    }
}

engine::Routine BattleHUD::EnemyPhiz(bool isTeam)
{
    co_await engine::WaitForSeconds(1.0f);
    // The scene is checked after the delay, so it is the one active when the taunt would appear;
    // this one shows none.
    if (engine::Engine::Current().GetSceneManager().GetActiveScene().GetName() == "ZombieDebug") co_return;
    const int n = engine::Random::Range(1, PhizCount + 1);
    if (isTeam) {
        TeammatePhiz(n);
    } else if (OpponentPhiz(n)) {
        // InitEnemy is given the bare number, while InitPlayer in the team-mate and rival rows
        // gets it with "sneer" in front.
        _enemyPhiz = std::to_string(n);
        if (KillItem* row = PlaceKillRow()) row->InitEnemy(_enemyName, _enemyHead, _enemyPhiz);
    }
    RefreshKillList();
}

void BattleHUD::TeammatePhiz(int n)
{
    const auto& team = GameManager::Instance()->OneSportPlayerList;
    // Starts at 1, so the first entry of the list is never picked. A shorter list or an empty slot
    // yields no mate and only a log line.
    const int j = engine::Random::Range(1, 5);
    const SportPlayerInfo* mate = j < int(team.size()) ? team[std::size_t(j)].get() : nullptr;
    if (!mate) {
        engine::Log::Error("the kill feed's team-mate taunt found no team-mate " + std::to_string(j) +
                           "; nothing is shown");
        return;
    }
    if (HasRosters(_gameEnum)) {
        _enemyName = mate->Name;
        _enemyHead = std::to_string(mate->Avatar);
    }
    _enemyPhiz = "sneer" + std::to_string(n);
    ShowBodyPhiz(mate->UID, n);
    if (KillItem* row = PlaceKillRow()) row->InitPlayer(_enemyName, _enemyHead, _enemyPhiz);
}

// Records the taunting opponent in _enemyName/_enemyHead; false when there is none to show.
bool BattleHUD::OpponentPhiz(int n)
{
    const GameManager* manager = GameManager::Instance();
    const SportPlayerInfo* opponent = nullptr;
    if (HasRosters(_gameEnum)) {
        const int j = engine::Random::Range(0, 5);
        const auto& opponents = manager->TwoSportPlayerList;
        // A short list or an empty slot leaves no opponent, and the name kept from an earlier
        // taunt is used again.
        opponent = j < int(opponents.size()) ? opponents[std::size_t(j)].get() : nullptr;
    } else if (_gameEnum == GameEnum::MATCH_MODE) {
        opponent = manager->FightPlayerInfo.get();
    }
    if (opponent) {
        _enemyName = opponent->Name;
        _enemyHead = std::to_string(opponent->Avatar);
        ShowBodyPhiz(opponent->UID, n);
    }
    // Without a roster the last taunting enemy speaks again; before any, nobody does.
    return !_enemyName.empty();
}

}  // namespace game
