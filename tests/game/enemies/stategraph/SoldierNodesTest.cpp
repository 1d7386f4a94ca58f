/*
 * Calls cover actions and decisions directly on a soldier and checks what they leave behind: the
 * cover spot, the destination, shot counts and timers. The geometry comes first, then the nav mesh
 * bake, then the soldier, because the search and the walk depend on what was baked. Nested
 * decisions are replaced by Answer objects, so a test picks what they return. The soldier's own
 * fields carry all the state between calls.
 */
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/enemies/stategraph/AdvanceCoverDecision.h"
#include "game/enemies/stategraph/EngageDecision.h"
#include "game/enemies/stategraph/FindCoverAction.h"
#include "game/enemies/stategraph/TakeCoverDecision.h"
#include "tests/game/enemies/stategraph/SoldierFixture.h"

#include <gtest/gtest.h>

namespace enemies_test {
namespace {

using engine::Vector3;
using game::stategraph::StateController;

// A decision whose answer the test sets.
class Answer : public game::stategraph::Decision
{
public:
    bool answer = false;
    bool Decide(engine::ai::GraphController&) override { return answer; }
};

// Soldiers that stand still: the battle has not started, so only the nodes the test calls run.
class SoldierNodesTest : public SoldierFixture
{
protected:
    // Set in the constructor, so that it already holds when a test body makes its soldiers and
    // runs its first frame.
    SoldierNodesTest() { game::GameManager::Instance()->IsStart = false; }
};

TEST_F(SoldierNodesTest, FindCoverRunsBehindTheCrateAwayFromTheTarget)
{
    // Read as centre and full size, this crate spans z 4.5 to 5.5 and x -1 to 1. That is where the
    // bounds 5.5 and 1.0 in the checks come from.
    MakeCrate({0.0f, 0.0f, 5.0f}, {2.0f, 1.4f, 1.0f});
    BakeNavMesh();
    StateController& soldier = MakeSoldier({0.0f, 0.0f, 8.0f}, Vector3::Back());
    soldier.personalTarget = {0.0f, 0.0f, -5.0f};
    // Given a value of its own so that the check on currentShots can see it copied: 4 of 4 shots
    // count as fired.
    soldier.variables.shotsInRound = 4.0f;
    RunFrames(1);
    game::stategraph::FindCoverAction().OnEnableAction(soldier);
    ASSERT_TRUE(soldier.HasCoverSpot());
    EXPECT_GT(soldier.CoverSpot().z, 5.5f) << "on the far side from the target";
    EXPECT_LT(std::abs(soldier.CoverSpot().x), 1.0f);
    EXPECT_GE(soldier.coverHash, 0);
    EXPECT_EQ(soldier.nav->GetDestination(), soldier.CoverSpot());
    EXPECT_FLOAT_EQ(soldier.nav->speed, soldier.generalStats->evadeSpeed);
    EXPECT_FLOAT_EQ(soldier.variables.currentShots, 4.0f) << "no burst is left to fire";
}

TEST_F(SoldierNodesTest, FindCoverKeepsASpotNearerTheTargetThanTheBestNewOne)
{
    MakeCrate({0.0f, 0.0f, 5.0f}, {2.0f, 1.4f, 1.0f});
    BakeNavMesh();
    StateController& soldier = MakeSoldier({0.0f, 0.0f, 8.0f}, Vector3::Back());
    soldier.personalTarget = {0.0f, 0.0f, -5.0f};
    RunFrames(1);
    // The distance from here to the target is the root of 9 + 25, about 5.8, while a spot behind
    // the crate is more than 10.5 away.
    const Vector3 held{3.0f, 0.0f, 0.0f};  // nearer the target than anything behind the crate
    soldier.SetCoverSpot(held);
    game::stategraph::FindCoverAction().OnEnableAction(soldier);
    EXPECT_EQ(soldier.CoverSpot(), held);
    // A search that adopts a new spot leaves 0 or more here, so -1 shows that none was taken.
    EXPECT_EQ(soldier.coverHash, -1);
}

TEST_F(SoldierNodesTest, FindCoverLeavesASpotAnotherSoldierHoldsAlone)
{
    // Both soldiers start on the side of this left crate, at x = -3 and -2. A second search that
    // ignored the first soldier's claim could therefore end at the same place.
    MakeCrate({-3.0f, 0.0f, 5.0f}, {1.4f, 1.4f, 1.0f});
    MakeCrate({3.0f, 0.0f, 5.0f}, {1.4f, 1.4f, 1.0f});
    BakeNavMesh();
    StateController& first = MakeSoldier({-3.0f, 0.0f, 8.0f}, Vector3::Back());
    StateController& second = MakeSoldier({-2.0f, 0.0f, 8.0f}, Vector3::Back());
    for (StateController* soldier : {&first, &second})
        soldier->personalTarget = {0.0f, 0.0f, -5.0f};
    RunFrames(1);
    // The first soldier has to hold its spot before the second one searches, since the second
    // search is the one that must avoid it.
    game::stategraph::FindCoverAction().OnEnableAction(first);
    ASSERT_TRUE(first.HasCoverSpot());
    EXPECT_LT(first.CoverSpot().x, 0.0f);
    game::stategraph::FindCoverAction().OnEnableAction(second);
    ASSERT_TRUE(second.HasCoverSpot());
    EXPECT_GT(Vector3::Distance(first.CoverSpot(), second.CoverSpot()), second.nearRadius);
    EXPECT_TRUE(second.IsNearOtherSpot(first.CoverSpot(), 0.1f));
    EXPECT_FALSE(first.IsNearOtherSpot(first.CoverSpot(), 0.1f)) << "its own spot is not another's";
}

TEST_F(SoldierNodesTest, WithNoCoverAroundFindCoverStandsWhereItIs)
{
    BakeNavMesh();
    StateController& soldier = MakeSoldier({2.0f, 0.0f, 3.0f}, Vector3::Back());
    RunFrames(1);
    game::stategraph::FindCoverAction().OnEnableAction(soldier);
    EXPECT_FALSE(soldier.HasCoverSpot());
    // Without a spot the destination becomes the soldier's own position, so it has nowhere left to
    // walk.
    EXPECT_EQ(soldier.nav->GetDestination(), soldier.GetTransform()->GetPosition());
}

TEST_F(SoldierNodesTest, EngageHoldsForBlindEngageTimeAfterTheTargetIsLost)
{
    BakeNavMesh();
    StateController& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    RunFrames(1);
    soldier.blindEngageTime = 0.5f;
    Answer seen;
    Answer near;
    game::stategraph::EngageDecision engage;
    engage.isViewing = &seen;
    engage.targetNear = &near;
    // The decision is asked once with the target in view, so that the hold measured below begins
    // with the loss of it.
    seen.answer = true;
    EXPECT_TRUE(engage.Decide(soldier));
    seen.answer = false;
    int framesEngaged = 0;
    // The lambda stops the run at the first false answer. Otherwise the comma expression counts
    // the frame and yields false, so the run goes on. At 60 frames a second a hold of 0.5 s gives
    // about 30 counted frames, and two more or fewer still pass.
    RunUntil([&] { return !engage.Decide(soldier) || (++framesEngaged, false); }, 120);
    EXPECT_NEAR(framesEngaged / 60.0f, 0.5f, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(soldier.variables.blindEngageTimer, 0.0f) << "the timer starts over";
    near.answer = true;
    EXPECT_TRUE(engage.Decide(soldier)) << "a near target counts as seen";
}

TEST_F(SoldierNodesTest, AdvanceCoverAsksOnlyAfterMoreThanItsWaitRounds)
{
    BakeNavMesh();
    StateController& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    RunFrames(1);
    // The stats are copied before the change, so that whoever else shares the soldier's stats
    // object keeps the old chance. A chance of 100 takes the luck out of the answers and leaves
    // the rounds to decide.
    auto always = std::make_shared<game::stategraph::ClassStats>(*soldier.classStats);
    always->changeCoverChance = 100;
    soldier.classStats = always;
    Answer near;
    game::stategraph::AdvanceCoverDecision advance;
    advance.waitRounds = 2;
    advance.targetNear = &near;
    std::vector<bool> answers;
    // Each pass is one entry into the state and one question. With waitRounds at 2, the first and
    // second entries are refused, the third is granted and the count starts over, which gives the
    // same pattern again.
    for (int stay = 0; stay < 6; ++stay) {
        advance.OnEnableDecision(soldier);
        answers.push_back(advance.Decide(soldier));
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
    near.answer = true;
    // Three entries bring the count past 2 before the question is asked, so the near target is the
    // one reason left to refuse.
    for (int stay = 0; stay < 3; ++stay)
        advance.OnEnableDecision(soldier);
    EXPECT_FALSE(advance.Decide(soldier)) << "not with the target near";
    // The count is used up although the answer was no, so the soldier has to wait its rounds
    // again.
    EXPECT_EQ(soldier.variables.waitRounds, 0);
}

// One row of input and the expected answer. The first row meets every condition: 3 of 3 shots
// fired, 2 s out against a wait of 1 s, and a spot to return to. Each later row breaks exactly one
// of them.
struct TakeCoverCase
{
    float currentShots, shotsInRound, coverTime, waitInCover;
    bool hasSpot;
    bool expected;
};

class TakeCoverDecisionTest : public SoldierNodesTest, public ::testing::WithParamInterface<TakeCoverCase>
{};

TEST_P(TakeCoverDecisionTest, GoesBackOnlyAfterTheBurstAndTheWaitWithASpot)
{
    BakeNavMesh();
    StateController& soldier = MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Back());
    const TakeCoverCase& c = GetParam();
    // No frame runs between these assignments and Decide, so the timers are judged exactly as
    // written.
    soldier.variables.currentShots = c.currentShots;
    soldier.variables.shotsInRound = c.shotsInRound;
    soldier.variables.coverTime = c.coverTime;
    soldier.variables.waitInCoverTimer = c.waitInCover;
    if (c.hasSpot) soldier.SetCoverSpot({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(game::stategraph::TakeCoverDecision().Decide(soldier), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeCoverDecisionTest,
                         ::testing::Values(TakeCoverCase{3, 3, 2, 1, true, true},
                                           TakeCoverCase{2, 3, 2, 1, true, false},     // mid-burst
                                           TakeCoverCase{3, 3, 0.5f, 1, true, false},  // not out long enough
                                           TakeCoverCase{3, 3, 2, 1, false, false}));  // nowhere to go

}  // namespace
}  // namespace enemies_test
