/*
 * Cuts the network in the middle of a team match and then restores it, checking that the battle
 * freezes without a result and is left for the menu. A listener on StopAllFighting counts the
 * broadcasts into a file-level counter, which the fixture resets for each test.
 */
#include "engine/core/SceneObject.h"
#include "engine/platform/Reachability.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/core/EventCenter.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

namespace {

int stopAllFightingCount = 0;
void CountStopAllFighting() { ++stopAllFightingCount; }

class ConnectivityGateInBattle : public battle_test::BattleSceneFixture
{
protected:
    ConnectivityGateInBattle()
    {
        stopAllFightingCount = 0;
        game::EventCenter::AddListener(game::EventTypeEnum::StopAllFighting, game::CallBack<>(&CountStopAllFighting));
    }
    ~ConnectivityGateInBattle() override
    {
        // This destructor runs before the base fixture's, so the listener is gone before the
        // scenes are cleared.
        game::EventCenter::RemoveListener(game::EventTypeEnum::StopAllFighting,
                                          game::CallBack<>(&CountStopAllFighting));
    }
};

TEST_F(ConnectivityGateInBattle, OfflineFreezesTheBattleForGoodAndTheReturnAbandonsItForTheMenu)
{
    Enter({game::GameEnum::MULTIPLAY_MODE, false, 4, std::nullopt});
    StartFighting();
    RunFrames(5, 0.02f);
    game::InitGameManager* battle = game::InitGameManager::Instance();
    ASSERT_TRUE(battle->TouchHUD);

    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // Thirty frames of 0.02 s give the loss 0.6 s to take effect.
    RunFrames(30, 0.02f);
    EXPECT_FALSE(battle->TouchHUD->IsActiveSelf());
    EXPECT_GE(stopAllFightingCount, 1);
    EXPECT_FALSE(battle->IsGameFinished);  // frozen, not ended: no result follows

    // Regaining the network does not resume the fight: the battle is dropped, and its controller
    // with it.
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    EXPECT_EQ(game::InitGameManager::Instance(), nullptr);
}

}  // namespace
