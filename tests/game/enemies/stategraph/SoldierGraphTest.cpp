/*
 * Runs whole soldiers on their state graph and checks that they pass through the expected states:
 * patrolling, spotting, taking cover, firing, reloading, fleeing, searching and giving up. A test
 * lays out ground and player, makes a soldier, then triggers a change by a hit, a movement or a
 * death and waits for the named state within a time limit. The waits follow one another, each
 * starting where the last one stopped, so their order is the order of behaviour being checked.
 * Distances are chosen against the fixture's 30 m view radius and 10 m perception radius.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "tests/game/enemies/stategraph/SoldierFixture.h"

#include <gtest/gtest.h>

namespace enemies_test {
namespace {

using engine::Vector3;

class SoldierGraphTest : public SoldierFixture
{};

// The soldier looks towards the player from 16 m away, inside its view radius, with the crate
// between them. Each wait prints the state it was really in if the time runs out.
TEST_F(SoldierGraphTest, SpotsThePlayerTakesCoverAndFiresFromIt)
{
    MakeCrate({0.0f, 0.0f, 6.0f}, {2.4f, 1.4f, 1.0f});
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 10.0f}, Vector3::Back());
    auto* player = PlacePlayer({0.0f, 0.0f, -6.0f});
    auto& hits = player->GetComponent<DummyPlayerHealth>()->hits;

    ASSERT_TRUE(RunUntilState(soldier, "Spot", 1.0f)) << StateOf(soldier);
    ASSERT_TRUE(RunUntilState(soldier, "FindCover", 2.0f)) << StateOf(soldier);
    ASSERT_TRUE(soldier.HasCoverSpot());
    // The crate is 1 m deep around z 6, so it spans 5.5 to 6.5; with the player at -6, hidden
    // ground starts beyond 6.5.
    EXPECT_GT(soldier.CoverSpot().z, 6.5f) << "the spot is on the far side of the crate from the player";
    ASSERT_TRUE(RunUntilState(soldier, "Cover", 4.0f)) << StateOf(soldier);
    ASSERT_TRUE(RunUntilState(soldier, "Engage", 5.0f)) << StateOf(soldier);
    // Up to 600 frames, ten seconds, since entering Engage does not mean that a shot has already
    // landed.
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 600)) << StateOf(soldier);
    // The soldier was given no participant record, so its bullets carry the UID without a side.
    EXPECT_EQ(hits.front().UID, game::HealthManager::NoSideUID);
    EXPECT_FLOAT_EQ(hits.front().damage, 5.0f);
    EXPECT_TRUE(RunUntilState(soldier, "ReturnToCover", 10.0f)) << StateOf(soldier);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

TEST_F(SoldierGraphTest, PatrolsItsWayPointsWhileNobodyIsInSight)
{
    MakeWayPoint({-6.0f, 0.0f, 0.0f});
    MakeWayPoint({6.0f, 0.0f, 0.0f});
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    // Which of the two points comes first is not assumed; the test remembers the starting index
    // and waits for it to move on.
    const int first = soldier.waypointIndex;
    ASSERT_TRUE(RunUntil([&] { return soldier.waypointIndex != first; }, 60 * 12));
    EXPECT_EQ(StateOf(soldier), "Patrol");
    // The index has already advanced, so the point just reached is the one under the old index.
    // The soldier must be near it, which shows that the index did not change on its own.
    const Vector3 reached = soldier.patrolWayPoints[first]->GetPosition();
    EXPECT_LT(Vector3::Distance(soldier.GetTransform()->GetPosition(), reached), 2.5f);
}

TEST_F(SoldierGraphTest, AHitTurnsAPatrolToTheShooterWithAHitReaction)
{
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    PlacePlayer({0.0f, 0.0f, -15.0f});  // behind it, out of sight and hearing
    RunFrames(10);
    ASSERT_EQ(StateOf(soldier), "Patrol");
    // No origin object is passed, yet the target must become the player's position: it is worked
    // out from who fired. At 15 m the player is beyond the 10 m perception radius, so the hit
    // alone raises the alarm.
    HealthOf(soldier).TakeDamage(game::HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(HealthOf(soldier).health, 90.0f);
    EXPECT_TRUE(soldier.variables.feelAlert);
    EXPECT_EQ(soldier.personalTarget, Vector3(0.0f, 0.0f, -15.0f));
    // Gives the graph and the animator time to react before state and animation are read.
    RunFrames(2);
    EXPECT_EQ(StateOf(soldier), "Spot");
    EXPECT_TRUE(soldier.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(3).IsName("Hit"));
    // The shooter is directly behind, so this is a half turn; at the agent's 360 degrees a second
    // that takes about half a second.
    RunFor(1.0f);
    EXPECT_LT(soldier.enemyAnimation->currentAimAngleGap, 10.0f) << "it has turned round to the shooter";
}

TEST_F(SoldierGraphTest, ABadlyHurtSoldierFleesFromThePlayer)
{
    // Stands between soldier and player, so the soldier first has a cover spot that it can later
    // give up.
    MakeCrate({0.0f, 0.0f, -3.0f}, {2.4f, 1.2f, 1.0f});
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    auto* player = PlacePlayer({0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(RunUntilState(soldier, "Cover", 4.0f)) << StateOf(soldier);
    ASSERT_TRUE(soldier.HasCoverSpot());
    // Leaves 100 - 75 = 25 health, low enough to make it flee.
    HealthOf(soldier).TakeDamage(game::HealthManager::PlayerUID, 75.0f, nullptr);
    ASSERT_TRUE(RunUntilState(soldier, "Flee", 0.5f)) << StateOf(soldier);
    EXPECT_FALSE(soldier.HasCoverSpot()) << "it gives its cover up";
    ASSERT_TRUE(RunUntilState(soldier, "Hide", 4.0f)) << StateOf(soldier);
    EXPECT_GT(soldier.GetTransform()->GetPosition().z, 10.0f) << "it ran away from the player";
    // The player follows it: it runs again.
    player->GetTransform()->SetPosition(soldier.GetTransform()->GetPosition() + Vector3{0.0f, 0.0f, -4.0f});
    // The player was moved by hand, so physics has to take over the new position before the
    // soldier looks for it again.
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(RunUntilState(soldier, "Flee", 0.5f)) << StateOf(soldier);
}

// With no crate on the field the soldier comes to Engage in the open. It may take up to 15 s to
// fire its 30 bullets; the reload begins at 0, and the magazine is full again when the reloading
// flag drops.
TEST_F(SoldierGraphTest, ReloadsAnEmptyGunAndTheReloadsEndRefillsIt)
{
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    PlacePlayer({0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(RunUntilState(soldier, "Engage", 8.0f)) << StateOf(soldier);
    ASSERT_TRUE(RunUntil([&] { return soldier.reloading; }, 60 * 15)) << StateOf(soldier);
    EXPECT_EQ(soldier.bullets, 0);
    auto* animator = soldier.GetComponent<engine::Animator>();
    // The animation layer needs a moment to enter Reload after the flag is set.
    RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Reload"));
    ASSERT_TRUE(RunUntil([&] { return !soldier.reloading; }, 120));
    EXPECT_EQ(soldier.bullets, 30);
}

TEST_F(SoldierGraphTest, GivesUpAndPatrolsOnceItsTargetIsDead)
{
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    auto* player = PlacePlayer({0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(RunUntilState(soldier, "Engage", 8.0f)) << StateOf(soldier);
    // Set directly on the dummy, without a hit, so the soldier has to notice the death by looking
    // at its target.
    player->GetComponent<DummyPlayerHealth>()->dead = true;
    ASSERT_TRUE(RunUntilState(soldier, "Lost", 0.5f)) << StateOf(soldier);
    EXPECT_FALSE(soldier.variables.feelAlert);
    EXPECT_FALSE(soldier.variables.hearAlert);
}

// A player 6 m behind is within hearing but makes no alarm while standing still, hence the check
// for Patrol first. Moving 1 m sideways is what is heard, and the search must go to the new
// position, not the old one.
TEST_F(SoldierGraphTest, SearchesWhereItHeardThePlayerMove)
{
    BakeNavMesh();
    auto& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    auto* player = PlacePlayer({0.0f, 0.0f, -6.0f});  // behind it, within hearing
    RunFrames(5);
    ASSERT_EQ(StateOf(soldier), "Patrol");
    player->GetTransform()->SetPosition({1.0f, 0.0f, -6.0f});
    // Makes the move visible to physics before the next frames run.
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(RunUntilState(soldier, "Search", 0.2f)) << StateOf(soldier);
    EXPECT_EQ(soldier.personalTarget, Vector3(1.0f, 0.0f, -6.0f));
}

}  // namespace
}  // namespace enemies_test
