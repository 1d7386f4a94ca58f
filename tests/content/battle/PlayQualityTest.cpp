#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using game::GameEnum;

class PlayQuality : public battle_test::BattleSceneFixture
{
protected:
    // The player's rig leaves the field and a bot with the player's record takes its place.
    void ReplacePlayerByBot()
    {
        game::InitGameManager* battle = game::InitGameManager::Instance();
        engine::SceneObject* rig = battle->FPSController.Get();
        const engine::Vector3 at = rig->GetTransform()->GetPosition();
        rig->SetActive(false);
        auto stand = std::make_shared<game::SportPlayerInfo>(*game::GameManager::Instance()->OneSportPlayerList.front());
        stand->IsPlayer = false;
        game::EnemyDemo* spawner = game::EnemyDemo::Instance();
        spawner->CreateMultiPlayer(1, stand, true);
        engine::SceneObject* bot = spawner->listTeam.back().Get();
        bot->GetTransform()->SetPosition(at);
        if (auto* agent = bot->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
    }
};

TEST_F(PlayQuality, ABotsOnlyTeamMatchEndsWithKillsOnBothSides)
{
    engine::Random::InitState(7);
    Enter({GameEnum::MULTIPLAY_MODE, false, 4, std::nullopt});
    StartFighting();
    RunFor(1.5f, 0.02f);
    ReplacePlayerByBot();
    game::BattleDataModel& counters = *game::InitGameManager::Instance()->battleData;
    const int goal = game::GameManager::Instance()->MatchKillTotalCount;
    float t = 0;
    RunUntil(
        [&] {
            t += 0.02f;
            return counters.GetRedKillCount() >= goal || counters.GetBlueKillCount() >= goal;
        },
        300 * 50, 0.02f);
    std::cout << "t " << t << " red " << counters.GetRedKillCount() << " blue " << counters.GetBlueKillCount()
              << " goal " << goal << "\n";
    EXPECT_GT(counters.GetRedKillCount(), 0);
    EXPECT_GT(counters.GetBlueKillCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BehaviorTrees/"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in"), 0);
}

}  // namespace
