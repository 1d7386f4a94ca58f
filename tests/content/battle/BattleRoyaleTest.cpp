#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/core/EventCenter.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <string>

namespace battle_test {
namespace {

using engine::Vector3;
using game::GameEnum;

class BattleRoyale : public BattleSceneFixture
{
protected:
    void SetUp() override
    {
        Enter({GameEnum::CHICKEN_MODE, false, std::nullopt, std::nullopt});
        battle = game::InitGameManager::Instance();
        ASSERT_TRUE(battle->ChickenCircle);
        circle = battle->ChickenCircle->GetTransform();
    }
    float Radius() const { return std::sqrt(battle->GetCircleRadius()); }
    // Draws the circle in to the radius, as if the battle had run that long.
    void CloseTo(float radius)
    {
        const float scale = radius * 2.0f * 10.0f;
        circle->SetLocalScale({scale, scale, 1.0f});
    }

    game::InitGameManager* battle = nullptr;
    engine::Transform* circle = nullptr;
};

TEST_F(BattleRoyale, TheCircleClosesInAMetreOfDiameterASecondAndStopsAtItsSmallest)
{
    EXPECT_NEAR(Radius(), 60.0f, 0.5f);
    const Vector3 before = circle->GetLocalScale();
    RunFor(2.0f, 0.02f);
    EXPECT_NEAR(before.x - circle->GetLocalScale().x, 20.0f, 0.5f);
    EXPECT_NEAR(before.y - circle->GetLocalScale().y, 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(circle->GetLocalScale().z, before.z);
    EXPECT_NEAR(Radius(), 59.0f, 0.1f);

    CloseTo(0.51f);
    RunFor(1.0f, 0.02f);
    const float smallest = circle->GetLocalScale().x;
    EXPECT_LT(smallest, game::InitGameManager::MinCircleScale);
    RunFor(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(circle->GetLocalScale().x, smallest);
}

TEST_F(BattleRoyale, OutsideTheCircleThePlayerAndTheBotsLoseHealth)
{
    StartFighting();
    ASSERT_TRUE(RunUntil([] { return !game::EnemyDemo::Instance()->listEnemy.empty(); }, 600, 0.02f));
    RunFor(3.5f, 0.02f);  // past the rig's protection at the start
    CloseTo(3.0f);
    const Vector3 centre = circle->GetPosition();
    engine::Transform* rig = battle->FPSController->GetTransform();
    rig->SetPosition(centre + Vector3{25.0f, 0.5f, 0.0f});
    auto* bot = game::EnemyDemo::Instance()->listEnemy.front()->GetComponent<game::ZombieHealth>();
    ASSERT_NE(bot, nullptr);
    bot->GetTransform()->SetPosition(centre + Vector3{-25.0f, 0.5f, 0.0f});
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(battle->CheckIsOutOfCircle(rig->GetPosition()));
    const float playerBefore = battle->battleData->GetPlayerHp();
    const float botBefore = bot->Health();
    RunFor(0.5f, 0.02f);
    EXPECT_LT(battle->battleData->GetPlayerHp(), playerBefore);
    EXPECT_LT(bot->Health(), botBefore);
}

TEST_F(BattleRoyale, StrangersKillEachOtherEveryFewSecondsUntilTheCountsAddUp)
{
    int feedLines = 0;
    const auto feed = game::CallBack<std::string, std::string, bool, bool>::Of(
        this, 0, [&](std::string killer, std::string victim, bool headShot, bool) {
            feedLines += !killer.empty() && !victim.empty() && !headShot ? 1 : 0;
        });
    game::EventCenter::AddListener(game::EventTypeEnum::AddKillSettlement, feed);
    StartFighting();
    game::BattleDataModel& data = *battle->battleData;
    if (data.GetTotalCount() <= 0) data.SetTotalCount(99);
    const int killsBefore = data.GetKillCount() < 0 ? 0 : data.GetKillCount();
    data.SetKillCount(killsBefore);
    RunFor(11.0f, 0.02f);
    const int simulated = data.GetKillCount() - killsBefore;
    EXPECT_GE(simulated, 2);
    EXPECT_LE(simulated, 12);
    EXPECT_GE(feedLines, simulated);

    // With every participant counted, live or dead, nobody is left to kill.
    const int live = int(game::EnemyDemo::Instance()->listEnemy.size());
    data.SetTotalCount(live + data.GetKillCount());
    const int paused = data.GetKillCount();
    RunFor(6.0f, 0.02f);
    if (int(game::EnemyDemo::Instance()->listEnemy.size()) == live) {
        EXPECT_EQ(data.GetKillCount(), paused);
    }
    game::EventCenter::RemoveListener(game::EventTypeEnum::AddKillSettlement, feed);
}

}  // namespace
}  // namespace battle_test
