#include "game/devtools/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/devtools/autoplay/PanelButtons.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIMainContentPanel.h"
#include "game/menus/progression/UIMainPanel.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr float PressEvery = 0.5f;    // unscaled seconds between looks at the panels
constexpr float SettleInMenu = 2.0f;  // the reward card and the save have their moment before the next battle
constexpr float RetryStartAfter = 30.0f;
constexpr float ReadResultFor = 1.5f;  // unscaled seconds the battle's result is looked at before a button

bool InTheMenu()
{
    return engine::Engine::Current().GetSceneManager().GetActiveScene().GetName() == "界面" &&
           MediumManager::Instance()->IsLoadFinished;
}

bool Fighting(const InitGameManager& battle)
{
    GameManager* game = GameManager::Instance();
    return game && game->IsStart && !battle.IsGameFinished && !battle.disableControl;
}

}  // namespace

AutoPlayer* AutoPlayer::Create(int seed, std::optional<BattleEntry::Request> battle, std::optional<int> battles)
{
    engine::SceneObject* object = engine::SceneObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<AutoPlayer>();
    player->Seed(seed);
    player->battle = battle;
    player->battles = battles;
    return player;
}

void AutoPlayer::Update()
{
    const float dt = engine::Time::UnscaledDeltaTime();
    if (InitGameManager::Instance()) {
        if (!battleSeen) fought = -1.0f;
        battleSeen = true;
        startedFor = -1.0f;
        menuFor = 0.0f;
        InBattle();
        return;
    }
    fighter.Release(engine::InputSystem::Get().GetScripted());
    if (InTheMenu()) InMenu(dt);
}

void AutoPlayer::InBattle()
{
    engine::ScriptedInput& input = engine::InputSystem::Get().GetScripted();
    InitGameManager& battle = *InitGameManager::Instance();
    if (Fighting(battle)) {
        fought = std::max(fought, 0.0f) + engine::Time::DeltaTime();
        fighter.Step(input, engine::Time::DeltaTime());
    } else {
        fighter.Release(input);
        if (battle.IsGameFinished && fought >= 0.0f) ReportOutcome(battle);
    }
    // The result panel is read before it is closed: pressed on the frame it opens, before it has counted the
    // battle's reward, it would leave without paying it.
    finishedFor = battle.IsGameFinished ? finishedFor + engine::Time::UnscaledDeltaTime() : 0.0f;
    if (battle.IsGameFinished && finishedFor < ReadResultFor) return;
    PressPanel(false);
}

// One line per battle, for whoever watches the runs: how it went and how long the fighting took.
void AutoPlayer::ReportOutcome(const InitGameManager& battle)
{
    const BattleDataModel& data = *battle.battleData;
    engine::Log::Info("Auto-player: " + std::string(GameManager::Instance()->IsWin ? "victory" : "defeat") + " after " +
                      std::to_string(int(fought)) + " s of fighting; " + std::to_string(data.GetPlayerKIllCount()) +
                      " kills, " + std::to_string(data.GetPlayerDeathCount()) + " deaths; " +
                      std::to_string(data.GetKillCount()) + " bodies down in all");
    fought = -1.0f;
}

void AutoPlayer::InMenu(float dt)
{
    if (battleSeen) {
        battleSeen = false;
        ++played;
        outfitted = false;
    }
    menuFor += dt;
    if (startedFor >= 0.0f) startedFor += dt;
    if (RewardPending() || menuFor < SettleInMenu) {
        PressPanel(false);
        return;
    }
    if (battles && played >= *battles) {
        engine::Log::Info("Auto-player: " + std::to_string(played) + " battles played; quitting");
        engine::Engine::Current().Quit();
        return;
    }
    if (startedFor < 0.0f && Outfitting()) return;
    if (startedFor > RetryStartAfter) startedFor = -1.0f;
    if (battle && startedFor < 0.0f) {
        startedFor = 0.0f;
        if (!OpenLobby(*battle)) BattleEntry::Start(*battle);
        return;
    }
    PressPanel(!battle && startedFor < 0.0f);
}

void AutoPlayer::PressPanel(bool startBattle)
{
    pressIn -= engine::Time::UnscaledDeltaTime();
    if (pressIn > 0.0f) return;
    pressIn = PressEvery;
    engine::Button* button = PanelButtonToPress(UIManager::Instance()->GetTopObj(), startBattle);
    if (!button || !ClickThroughEventSystem(*button)) return;
    if (startBattle && button == PanelButtonToPress(nullptr, true)) startedFor = 0.0f;
}

bool AutoPlayer::Outfitting()
{
    if (!outfit || outfitted) return false;
    // The new-gun panel and the like are closed as after a battle.
    if (PanelButtonToPress(UIManager::Instance()->GetTopObj(), false)) {
        PressPanel(false);
        return true;
    }
    pressIn -= engine::Time::UnscaledDeltaTime();
    if (pressIn > 0.0f) return true;
    pressIn = PressEvery;
    if (!outfitter.Step()) {
        outfitted = true;
        outfitter.Restart();
    }
    return !outfitted;
}

bool AutoPlayer::OpenLobby(const BattleEntry::Request& request)
{
    const std::optional<UIPanelType> lobby = LobbyOf(request);
    UIMainPanel* frame = UIMainPanel::Instance.Get();
    if (!lobby || !frame) return false;
    frame->OpenPanel(static_cast<int>(*lobby));
    return true;
}

bool AutoPlayer::RewardPending() const
{
    const MediumManager* medium = MediumManager::Instance();
    if (!medium->RewardCardList.empty() || medium->isOpenRewardPanel) return true;
    // Quitting while the home tab plays a level-up would leave the level's last star box unopened.
    const UIMainContentPanel* home = HomeTab();
    return home && home->Busy();
}

}  // namespace game
