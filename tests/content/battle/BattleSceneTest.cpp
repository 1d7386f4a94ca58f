/*
 * Enters battles through BattleEntry and checks the three outcomes of a request: a battle that is
 * set up, a level that loads but cannot host the mode, and a build index that is refused at once.
 * The refusals are recognised by the text they log and by the scene the player ends up in.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/save/SaveData.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

using game::BattleEntry;
using game::GameEnum;

namespace {
class BattleScene : public battle_test::BattleSceneFixture
{};
}  // namespace

TEST_F(BattleScene, AZombieStageLoadsItsLevelWithNavMeshMarkersAndCanvas)
{
    // The saved total need not start at zero, so the test compares it with a baseline taken before
    // the battle.
    const int playedBefore = game::SaveData::Instance().GamePlayTotal;
    Enter({GameEnum::ZOMBIE_MODE, false, 3, 1});
    EXPECT_EQ(ActiveScene(), "Battle3");
    EXPECT_NE(engine::SceneObject::Find("UICanvas/StackPanel"), nullptr);
    EXPECT_NE(engine::NavMeshSystem::Get().GetWorld(), nullptr);

    game::EnemyDemo* spawner = game::EnemyDemo::Instance();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetTransform()->Find("MultiMode/Team")->GetChildCount(), 5);
    EXPECT_EQ(spawner->GetTransform()->Find("MultiMode/Enemy")->GetChildCount(), 5);
    EXPECT_FALSE(spawner->ZombieInitPoints().empty());

    game::InitGameManager* controller = game::InitGameManager::Instance();
    ASSERT_TRUE(controller->FPSController);
    const engine::Vector3 rig = controller->FPSController->GetTransform()->GetPosition();
    const engine::Vector3 spawn = spawner->GetPlayerInitPos();
    EXPECT_NEAR(rig.x, spawn.x, 1e-4f);
    // Accepts a height from 0.05 to 0.15 above the spawn point, while x and z must match almost
    // exactly.
    EXPECT_NEAR(rig.y, spawn.y + 0.1f, 0.05f);  // the rig's body has begun to settle onto the ground
    EXPECT_NEAR(rig.z, spawn.z, 1e-4f);
    EXPECT_EQ(controller->FPSController->GetName(), "FPSControllerObj");
    EXPECT_EQ(game::GameManager::Instance()->ThisTimePlayCount, 1);
    EXPECT_EQ(game::SaveData::Instance().GamePlayTotal, playedBefore + 1);
    // The spawn point stands on the nav mesh.
    EXPECT_TRUE(engine::NavMesh::SamplePosition(spawn, 1.0f).has_value());
}

TEST_F(BattleScene, ALevelWithoutTheModesMarkersRefusesAndReturnsToTheMenu)
{
    ReachMenu();
    // Start still returns true here: the missing markers are found only once Battle3 is loading,
    // so the refusal shows in the log and in the return to the menu.
    ASSERT_TRUE(BattleEntry::Start({GameEnum::CHICKEN_MODE, false, 3, std::nullopt}));  // the yard has no pickups
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Battle3"; }, 900, 0.02f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot be played in CHICKEN_MODE: missing EquipPos"), 1);
    EXPECT_EQ(game::InitGameManager::Instance(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
}

TEST_F(BattleScene, AnUnknownBuildIndexLeavesThePlayerInTheMenu)
{
    ReachMenu();
    EXPECT_FALSE(BattleEntry::Start({GameEnum::ZOMBIE_MODE, false, 42, std::nullopt}));
    // Start has already returned false; these frames would reveal a scene change that was queued
    // regardless.
    RunFrames(5, 0.02f);
    EXPECT_EQ(ActiveScene(), "界面");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no scene with build index 42"), 1);
}
