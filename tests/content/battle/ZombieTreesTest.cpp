/*
 * Runs real battles in which the zombies' behaviour trees do the work, and judges them by the
 * player's health, the kill counter and the error log. One test repeats for five layouts and waits
 * for a zombie to hurt an idle player. The other kills a zombie and follows it until its body is
 * gone. Both wait for the first spawn before they take their starting values, so the checks
 * measure changes.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using game::GameEnum;

struct ZombieLayout
{
    GameEnum mode;
    int level;
    // Set only for the ZOMBIE_MODE layouts; the other modes pass no stage.
    std::optional<int> stage;
};

// Also serves a plain TEST_F, which has no parameter, so shared helpers here must not call
// GetParam().
class ZombieTrees : public battle_test::BattleSceneFixture, public testing::WithParamInterface<ZombieLayout>
{
protected:
    float PlayerHp() const { return game::InitGameManager::Instance()->battleData->GetPlayerHp(); }
    game::MonsterAgent* FirstZombie()
    {
        // Waits at most 1200 frames, 24 simulated seconds. If nothing spawns the result is null,
        // which callers must check.
        RunUntil([] { return engine::FindObjectOfType<game::MonsterAgent>() != nullptr; }, 1200, 0.02f);
        return engine::FindObjectOfType<game::MonsterAgent>();
    }
};

// The trees alone bring the first zombie of every zombie layout to a player who stands still, and it strikes.
TEST_P(ZombieTrees, TheFirstZombieReachesAndHurtsAStandingPlayer)
{
    Enter({GetParam().mode, false, GetParam().level, GetParam().stage});
    StartFighting();
    game::MonsterAgent* zombie = FirstZombie();
    ASSERT_NE(zombie, nullptr);
    // A reference that empties when the body is destroyed, so the failure message can still be
    // built if the zombie is gone by then.
    const engine::Ref<engine::SceneObject> body = zombie->GetSceneObject();
    const float before = PlayerHp();
    // 20 * 50 frames of 0.02 s make a limit of 20 s, counted from the moment the zombie was found.
    EXPECT_TRUE(RunUntil([&] { return PlayerHp() < before; }, 20 * 50, 0.02f))
        << "zombie at "
        << engine::Vector3::Distance(body ? body->GetTransform()->GetPosition() : engine::Vector3{},
                                     game::InitGameManager::Instance()->FPSController->GetTransform()->GetPosition())
        << " m";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BehaviorTrees"), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZombieTrees,
                         testing::Values(ZombieLayout{GameEnum::ZOMBIE_MODE, 3, 1},
                                         ZombieLayout{GameEnum::ZOMBIE_MODE, 4, 1},
                                         ZombieLayout{GameEnum::ZOMBIE_MODE, 5, 1},
                                         ZombieLayout{GameEnum::SURVIVAL_MODE, 6, std::nullopt},
                                         ZombieLayout{GameEnum::SPDEFENCE_MODE, 18, std::nullopt}));

// A zombie shot to zero health dies through its tree: it is counted once and leaves the field.
TEST_F(ZombieTrees, AZombieAtZeroHealthIsCountedAndRemoved)
{
    Enter({GameEnum::ZOMBIE_MODE, false, 3, 1});
    StartFighting();
    game::MonsterAgent* zombie = FirstZombie();
    ASSERT_NE(zombie, nullptr);
    const engine::Ref<engine::SceneObject> body = zombie->GetSceneObject();
    game::BattleDataModel& counters = *game::InitGameManager::Instance()->battleData;
    const int kills = counters.GetKillCount();
    RunFor(1.5f);  // past the spawn shield
    game::ZombieHealth* health = zombie->Mhealth();
    health->TakeDamage(game::HealthManager::PlayerUID, 100000.0f, nullptr);
    // The death goes through the tree, so it needs a few frames before the counter is read.
    RunFrames(5, 0.02f);
    EXPECT_EQ(counters.GetKillCount(), kills + 1);
    // Fetched again through the reference, since the old pointer may dangle by now. If the body is
    // still there, a second hit checks that a dead zombie is not counted twice.
    health = body ? body->GetComponent<game::ZombieHealth>() : nullptr;
    if (health) health->TakeDamage(game::HealthManager::PlayerUID, 100.0f, nullptr);
    RunFor(5.0f, 0.02f);
    EXPECT_FALSE(body);
    EXPECT_EQ(counters.GetKillCount(), kills + 1);
}

}  // namespace
