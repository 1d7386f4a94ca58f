/*
 * Turns a mode request into a running battle: text becomes a request, a scene index is taken from
 * it or chosen by mode, the mode's flags and goals go to the shared managers and the save, and the
 * scene load comes last. The order matters, because the loaded scene reads that state as it
 * starts.
 */
#include "game/battle/BattleEntry.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/services/AnalyticsEventManager.h"

namespace game {
namespace {

// The upper bound of an integer draw is exclusive, so the fallback gives 4 to 14 and stops short
// of BattleRoyaleIndex.
int MatchScene()
{
    const int index = MediumManager::Instance()->GetSceneIndex(SaveData::Instance().MatchGameStartTimes);
    return index == -1 ? engine::Random::Range(4, 15) : index;
}

// The flags and goals each mode's menu entry sets before its scene loads.
void SetUpMode(const BattleEntry::Request& request)
{
    GameManager* game = GameManager::Instance();
    MediumManager* medium = MediumManager::Instance();
    SaveData& save = SaveData::Instance();
    // Written on every start, so a tutorial flag from an earlier battle does not carry over.
    game->IsTeachLevel = request.tutorial;
    switch (request.mode) {
    case GameEnum::SINGLE_MODE:
        game->SelectSingleModeID = request.stage.value_or(1);
        game->IsStageMode = true;
        medium->Warm();
        break;
    case GameEnum::ZOMBIE_MODE:
        game->SelectZombieModeID = request.stage.value_or(1);
        game->IsStageMode = true;
        medium->Warm();
        break;
    case GameEnum::MULTIPLAY_MODE:
        game->RankMatchStart();
        game->SetRankMatchPlayersInfos();
        medium->Warm();
        game->MatchKillTotalCount = 12;
        game->MatchTimer = 10;
        game->MatchSeconds = 0;
        break;
    case GameEnum::DEATH_MODE:
        // The match-start panel sets the goal and clock and picks the scene; a chosen level skips it.
        medium->IsAutoMatch = true;
        game->RankMatchStart();
        if (!request.level) UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
        game->SetRankMatchPlayersInfos();
        if (request.level) {
            game->MatchKillTotalCount = 999;
            game->MatchTimer = 1;
            game->MatchSeconds = 30;
            medium->Warm();
            // The flag thus stays true only when the match-start panel goes on with the match.
            medium->IsAutoMatch = false;
        }
        break;
    case GameEnum::SURVIVAL_MODE:
    case GameEnum::SPDEFENCE_MODE:
        // EnemyDemo's endless zombie routine runs only while this is set, so it has to be true
        // before the scene loads.
        game->IsUnlessZombie = true;
        AnalyticsEventManager::Instance()->SendEvent("stage_start",
                                                     {{"id", request.mode == GameEnum::SURVIVAL_MODE ? "-30" : "-20"}});
        break;
    case GameEnum::MATCH_MODE:
        game->MatchStart();
        game->IsMatching = false;  // a one-on-one of its own: no tournament runs
        // EnemyDemo spawns the opponent from this record; without it the one-on-one has no enemy.
        game->FightPlayerInfo = game->GetASportPlayerInfo(2000);
        game->PlayerPlayerInfo = game->MakePlayerRecord(save.RankPoint);
        medium->Warm();
        game->SetUpOneOnOne();
        break;
    case GameEnum::CHICKEN_MODE:
        game->ChickenModeStart();
        break;
    }
    // EnemyDemo takes its mode from here once the scene is up.
    save.GameEnum = int(request.mode);
}

}  // namespace

std::optional<BattleEntry::Request> BattleEntry::Parse(std::string_view mode)
{
    Request request;
    if (mode == "TUTORIAL") {
        // The mode stays SINGLE_MODE, so a tutorial also runs that case of SetUpMode, with stage 1
        // as the default.
        request.tutorial = true;
        return request;
    }
    std::optional<GameEnum> parsed = EnumFromName<GameEnum>(mode);
    if (!parsed) return std::nullopt;
    request.mode = *parsed;
    return request;
}

int BattleEntry::DefaultLevel(const Request& request)
{
    // Tested before the mode, since a tutorial request also carries SINGLE_MODE and would
    // otherwise get scene 3.
    if (request.tutorial) return TutorialIndex;
    switch (request.mode) {
    case GameEnum::SURVIVAL_MODE:
        return engine::Random::Range(3, 6);
    case GameEnum::SPDEFENCE_MODE:
        return DefenceIndex;
    case GameEnum::MULTIPLAY_MODE:
    case GameEnum::DEATH_MODE:
        return MatchScene();
    case GameEnum::MATCH_MODE:
        return 4;
    case GameEnum::CHICKEN_MODE:
        return BattleRoyaleIndex;
    default:
        return 3;
    }
}

bool BattleEntry::Start(const Request& request)
{
    const int level = request.level.value_or(DefaultLevel(request));
    if (!engine::SceneRegistry::FindByIndex(level)) {
        engine::Log::Error("Battle: no scene with build index " + std::to_string(level) + " in the build");
        return false;
    }
    SetUpMode(request);
    if (request.mode == GameEnum::DEATH_MODE && !request.level) return true;  // the match-start panel goes on
    UIManager::Instance()->LoadScene(level);
    return true;
}

}  // namespace game
