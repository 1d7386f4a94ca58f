/*
 * Enters the battle royale for each test and checks its closing circle, the harm outside it, the
 * simulated kills and the pickups. The circle's transform is the shared state: its scale sets the
 * radius that the game's rule reports, so tests resize it directly instead of waiting for it to
 * close. Time is then stepped and the effect read from the battle data, the bots or the save. Two
 * tests also listen for events with callbacks that write to their own locals, so those listeners
 * are removed before the test returns.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/royale/ChickenBag.h"
#include "game/battle/royale/EquipCollectItem.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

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
        // A fatal failure in SetUp keeps the test body from running, so the tests can use circle
        // without checking it.
        ASSERT_TRUE(battle->ChickenCircle);
        circle = battle->ChickenCircle->GetTransform();
    }
    // GetCircleRadius returns the square of the radius, hence the root.
    float Radius() const { return std::sqrt(battle->GetCircleRadius()); }
    // Draws the circle in to the radius, as if the battle had run that long.
    void CloseTo(float radius)
    {
        // The scale is ten times the diameter: a radius of 60 gives 1200 and a radius of 3 gives
        // 60.
        const float scale = radius * 2.0f * 10.0f;
        circle->SetLocalScale({scale, scale, 1.0f});
    }

    // Both pointers are borrowed from the running battle and are set anew by SetUp for each test.
    game::InitGameManager* battle = nullptr;
    engine::Transform* circle = nullptr;
};

TEST_F(BattleRoyale, TheCircleClosesInAMetreOfDiameterASecondAndStopsAtItsSmallest)
{
    EXPECT_NEAR(Radius(), 60.0f, 0.5f);
    const Vector3 before = circle->GetLocalScale();
    RunFor(2.0f, 0.02f);
    // Two seconds take 20 off the scale, which is 2 off the diameter and 1 off the radius, so 60
    // becomes 59.
    EXPECT_NEAR(before.x - circle->GetLocalScale().x, 20.0f, 0.5f);
    EXPECT_NEAR(before.y - circle->GetLocalScale().y, 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(circle->GetLocalScale().z, before.z);
    EXPECT_NEAR(Radius(), 59.0f, 0.1f);

    // This sets the scale to 10.2, close to the end. The last step may carry it just below
    // MinCircleScale, so the test asks for a value under the limit and then for no change over
    // another second.
    CloseTo(0.51f);
    RunFor(1.0f, 0.02f);
    const float smallest = circle->GetLocalScale().x;
    EXPECT_LT(smallest, game::InitGameManager::MinCircleScale);
    RunFor(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(circle->GetLocalScale().x, smallest);
}

// The rim is drawn as a wall standing on it, seen from both sides, that closes in with the circle.
TEST_F(BattleRoyale, TheCircleIsDrawnAsAWallOnItsRimThatClosesWithIt)
{
    const engine::Transform* wall = circle->Find("Wall");
    ASSERT_NE(wall, nullptr);
    const auto* mesh = wall->GetSceneObject()->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(mesh && mesh->sharedMesh);
    ASSERT_NE(wall->GetSceneObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    const Vector3 centre = circle->GetPosition();
    for (float radius : {60.0f, 20.0f, 3.0f}) {
        SCOPED_TRACE(radius);
        CloseTo(radius);
        float top = centre.y, bottom = centre.y;
        for (const Vector3& vertex : mesh->sharedMesh->GetVertices()) {
            // The vertices are taken to world space through the wall's transform, so the scale of
            // the circle above it is included.
            const Vector3 at = wall->TransformPoint(vertex);
            // Compared with the radius the game's rule uses, not the loop's, so that the drawn rim
            // and the harmful one cannot drift apart.
            EXPECT_NEAR(Vector3(at.x - centre.x, 0.0f, at.z - centre.z).Magnitude(), Radius(), 0.01f);
            top = std::max(top, at.y);
            bottom = std::min(bottom, at.y);
        }
        EXPECT_GT(top, centre.y + 20.0f);  // seen over cover from anywhere inside
        EXPECT_LT(bottom, centre.y);       // and down into dips of the ground
    }
    // Ties the rule's radius back to CloseTo; the loop alone only shows that the wall and the rule
    // agree with each other.
    EXPECT_NEAR(Radius(), 3.0f, 0.01f);
}

TEST_F(BattleRoyale, OutsideTheCircleThePlayerAndTheBotsLoseHealth)
{
    StartFighting();
    ASSERT_TRUE(RunUntil([] { return !game::EnemyDemo::Instance()->listEnemy.empty(); }, 600, 0.02f));
    RunFor(3.5f, 0.02f);  // past the rig's protection at the start
    // The circle shrinks to a radius of 3, and the player and the bot are put 25 units from its
    // centre on opposite sides, both well outside.
    CloseTo(3.0f);
    const Vector3 centre = circle->GetPosition();
    engine::Transform* rig = battle->FPSController->GetTransform();
    rig->SetPosition(centre + Vector3{25.0f, 0.5f, 0.0f});
    auto* bot = game::EnemyDemo::Instance()->listEnemy.front()->GetComponent<game::ZombieHealth>();
    ASSERT_NE(bot, nullptr);
    bot->GetTransform()->SetPosition(centre + Vector3{-25.0f, 0.5f, 0.0f});
    // Brings the physics scene up to date with the two moves made by hand before anything is
    // stepped.
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(battle->CheckIsOutOfCircle(rig->GetPosition()));
    const float playerBefore = battle->battleData->GetPlayerHp();
    const float botBefore = bot->Health();
    RunFor(0.5f, 0.02f);
    EXPECT_LT(battle->battleData->GetPlayerHp(), playerBefore);
    EXPECT_LT(bot->Health(), botBefore);
}

// The kills come at irregular times, so the test accepts a range: 2 to 12 in 11 seconds.
TEST_F(BattleRoyale, StrangersKillEachOtherEveryFewSecondsUntilTheCountsAddUp)
{
    int feedLines = 0;
    const auto feed = game::CallBack<std::string, std::string, bool, bool>::Of(
        this, 0, [&](std::string killer, std::string victim, bool headShot, bool) {
            // Counts only lines that name both killer and victim and are not head shots.
            feedLines += !killer.empty() && !victim.empty() && !headShot ? 1 : 0;
        });
    game::EventCenter::AddListener(game::EventTypeEnum::AddKillSettlement, feed);
    StartFighting();
    game::BattleDataModel& data = *battle->battleData;
    if (data.GetTotalCount() <= 0) data.SetTotalCount(99);
    // A negative count is read as zero and written back, so the difference taken later starts from
    // the same number the battle goes on from.
    const int killsBefore = data.GetKillCount() < 0 ? 0 : data.GetKillCount();
    data.SetKillCount(killsBefore);
    RunFor(11.0f, 0.02f);
    const int simulated = data.GetKillCount() - killsBefore;
    EXPECT_GE(simulated, 2);
    EXPECT_LE(simulated, 12);
    // Each simulated kill needs a line, but further lines are allowed.
    EXPECT_GE(feedLines, simulated);

    // With every participant counted, live or dead, nobody is left to kill.
    const int live = int(game::EnemyDemo::Instance()->listEnemy.size());
    // With 2 bots alive and 5 kills the total becomes 7, and 7 - 5 - 2 leaves no stranger to kill.
    data.SetTotalCount(live + data.GetKillCount());
    const int paused = data.GetKillCount();
    RunFor(6.0f, 0.02f);
    // If the number of listed bots changed meanwhile, the sum above no longer holds, so the count
    // is not judged.
    if (int(game::EnemyDemo::Instance()->listEnemy.size()) == live) {
        EXPECT_EQ(data.GetKillCount(), paused);
    }
    game::EventCenter::RemoveListener(game::EventTypeEnum::AddKillSettlement, feed);
}

TEST_F(BattleRoyale, TwentyPickupsLieOnDistinctPointsAndTheBagTakesThemIntoTheSaveUpToTwenty)
{
    const std::vector<game::EquipCollectItem*> pickups = engine::FindObjectsOfType<game::EquipCollectItem>();
    ASSERT_EQ(pickups.size(), std::size_t(game::InitGameManager::PickupCount));
    // Positions are rounded to whole units, so two pickups on nearly the same spot fall together
    // and make the set smaller than the list.
    std::set<std::pair<int, int>> places;
    for (const game::EquipCollectItem* pickup : pickups) {
        const Vector3 at = pickup->GetTransform()->GetPosition();
        places.insert({int(std::round(at.x)), int(std::round(at.z))});
        ASSERT_NE(pickup->_thisCard, nullptr);
        EXPECT_EQ(pickup->_thisCard->Type, pickup->_type);
    }
    EXPECT_EQ(places.size(), pickups.size()) << "two pickups on one point";

    StartFighting();
    game::EquipCollectItem* shown = nullptr;
    const auto tip =
        game::CallBack<game::EquipCollectItem*>::Of(this, 1, [&](game::EquipCollectItem* pickup) { shown = pickup; });
    game::EventCenter::AddListener(game::EventTypeEnum::ShowChickenEquipCardTip, tip);
    engine::Transform* rig = battle->FPSController->GetTransform();
    // Puts the player just above the first pickup, so that the following frames should announce it
    // through the event.
    rig->SetPosition(pickups[0]->GetTransform()->GetPosition() + Vector3{0.0f, 0.3f, 0.0f});
    engine::Physics::SyncTransforms();
    RunFrames(5, 0.02f);
    game::EventCenter::RemoveListener(game::EventTypeEnum::ShowChickenEquipCardTip, tip);
    EXPECT_EQ(shown, pickups[0]);

    // Starts from an empty list, so that the sizes below count only what this test collects.
    game::SaveData::Instance().CollectEquipList = std::vector<std::shared_ptr<game::RewardCardItem>>{};
    const std::shared_ptr<game::RewardCardItem> card = pickups[0]->_thisCard;
    ASSERT_TRUE(game::ChickenBag::Collect(*pickups[0]));
    ASSERT_EQ(game::SaveData::Instance().CollectEquipList->size(), 1u);
    // The save must hold the very same card object, not an equal copy.
    EXPECT_EQ(game::SaveData::Instance().CollectEquipList->front(), card);
    EXPECT_FALSE(pickups[0]->GetSceneObject()->IsActiveSelf()) << "a collected pickup leaves the ground";
    EXPECT_FALSE(game::ChickenBag::Collect(*pickups[0])) << "nothing left to take twice";

    // The results are ignored on purpose; the count afterwards shows whether the bag filled up
    // exactly to its capacity.
    for (std::size_t i = 1; i < pickups.size(); ++i)
        game::ChickenBag::Collect(*pickups[i]);
    EXPECT_EQ(game::ChickenBag::Count(), game::ChickenBag::Capacity);
    // Gives the emptied pickup new content, so that the refusal below can only come from the full
    // bag and not from a pickup with nothing to take.
    pickups[1]->RollContent();
    EXPECT_FALSE(game::ChickenBag::Collect(*pickups[1])) << "the bag is full";
    EXPECT_EQ(game::ChickenBag::Count(), game::ChickenBag::Capacity);
}

}  // namespace
}  // namespace battle_test
