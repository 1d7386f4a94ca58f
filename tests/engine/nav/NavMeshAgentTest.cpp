/*
 * Drives the agent component through whole engine frames on the wall-with-door level and checks
 * how it ties a scene object to the crowd: placement on enable, destinations, warping, turning,
 * stopping, copying and sharing a body with an obstacle. SetUp loads the level before a test makes
 * its agents, and MakeAgent positions the body before adding the component, because the agent is
 * placed on the mesh as soon as it is enabled. The tests then set a destination and run frames
 * until a condition holds or a frame limit ends the wait.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::NavMeshAgent;
using engine::NavMeshSystem;
using engine::SceneObject;
using engine::Vector3;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavMeshAgentTest : public testing_support::EngineFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(NavMeshSystem::Get().LoadLevel(nav_test::WallWithDoor())); }

    NavMeshAgent* MakeAgent(Vector3 position, bool enabled = true)
    {
        SceneObject* body = SceneObject::Create("Zombie");
        body->GetTransform()->SetPosition(position);
        // Adding the component to an inactive object keeps it from being enabled on the spot. It
        // is then switched off itself before the object comes back, so the test receives an agent
        // that has not yet been placed on the mesh.
        if (!enabled) body->SetActive(false);
        auto* agent = body->AddComponent<NavMeshAgent>();
        if (!enabled) {
            agent->SetEnabled(false);
            body->SetActive(true);
        }
        return agent;
    }

    bool Arrived(const NavMeshAgent& agent) const
    {
        // A small remaining distance is not enough by itself: it reads 0 when there is no path, as
        // after ResetPath, and while a path is pending it does not yet describe the route. The
        // other two conditions rule out both cases.
        return !agent.IsPathPending() && agent.HasPath() && agent.GetRemainingDistance() <= agent.stoppingDistance;
    }

    // Start and goal face each other across the wall, 10 m apart, so a route between them has to
    // use the door.
    const Vector3 start{0, 0, -5};
    const Vector3 goal{0, 0, 5};
};

TEST_F(NavMeshAgentTest, ReachesADestinationAroundTheWallAndStopsWithinStoppingDistance)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(goal));

    bool crossedInDoor = false;
    Vector3 last = agent->GetTransform()->GetPosition();
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 now = agent->GetTransform()->GetPosition();
            // The predicate also serves as a per-frame probe: it compares this frame's side of the
            // wall with the last one's and notes where the crossing took place.
            if ((last.z < 0) != (now.z < 0)) crossedInDoor = now.x > nav_test::DoorMinX && now.x < nav_test::DoorMaxX;
            last = now;
            return Arrived(*agent);
        },
        60 * 20));
    EXPECT_TRUE(crossedInDoor);

    RunFor(2.0f);  // it brakes and holds there
    // The two bounds leave a band from 0.7 to 1.0: the agent must neither stop outside its
    // stopping distance nor roll on toward the goal.
    EXPECT_LE(agent->GetRemainingDistance(), 1.0f);
    EXPECT_GT(agent->GetRemainingDistance(), 0.7f);  // braked early enough to halt near the stopping distance
    EXPECT_LT(agent->GetVelocity().Magnitude(), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->GetTransform()->GetPosition().y, 0.0f, 0.15f);
}

TEST_F(NavMeshAgentTest, DestinationSetWhileDisabledIsFollowedOnceEnabled)
{
    NavMeshAgent* agent = MakeAgent(start, false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    // A disabled agent accepts the destination and stores it, but asks for no path, hence true
    // here and not pending on the next line.
    EXPECT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->IsPathPending());
    RunFrames(30);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), start);

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), goal) < 0.2f; }, 60 * 20));
}

TEST_F(NavMeshAgentTest, DisablingKeepsTheDestinationForTheNextEnable)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination(goal);
    RunFrames(20);
    agent->SetEnabled(false);
    const Vector3 parked = agent->GetTransform()->GetPosition();
    // Disabling clears the velocity at once, before another frame runs.
    EXPECT_EQ(agent->GetVelocity(), Vector3());
    RunFrames(20);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), parked);
    agent->SetEnabled(true);
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), goal) < 0.2f; }, 60 * 20));
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination(goal);
    RunFrames(5);
    ASSERT_TRUE(agent->Warp({7, 0.4f, 3}));  // beyond the doorway, a little above the floor
    const Vector3 now = agent->GetTransform()->GetPosition();
    EXPECT_NEAR(now.x, 7.0f, 0.01f);
    EXPECT_NEAR(now.y, 0.0f, 0.15f);
    EXPECT_NEAR(now.z, 3.0f, 0.01f);
    // A refused warp leaves the agent where the first one put it, which the distance check below
    // relies on.
    EXPECT_FALSE(agent->Warp({0, 30, 0}));  // nothing near
    RunFrames(1);
    // From (7, 3) to the goal at (0, 5) is about 7.3 m in a straight line, so the limit of 8
    // leaves no room for a detour.
    EXPECT_LT(agent->GetRemainingDistance(), 8.0f);  // straight on from the warped spot, not back through the door
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), goal) < 0.2f; }, 60 * 10));
}

TEST_F(NavMeshAgentTest, TransformMovedBySomeoneElseMovesTheAgent)
{
    NavMeshAgent* agent = MakeAgent(start);
    RunFrames(2);
    agent->GetTransform()->SetPosition({-4, 1.0f, -6});  // a tweened leap landing
    RunFrames(1);
    // The agent takes over the x and z written to the transform, while the height comes from the
    // mesh: the 1 m set above is back near 0 after one frame.
    EXPECT_LT(Flat(agent->GetNextPosition(), {-4, 0, -6}), 0.01f);
    EXPECT_NEAR(agent->GetTransform()->GetPosition().y, 0.0f, 0.15f);
}

// One pairing of the two settings that govern turning, with the result expected from it.
struct TurnCase
{
    float angularSpeed;
    bool updateRotation;
    bool turns;
};

// The parameter comes in through WithParamInterface because the base fixture already brings in the
// test class; TestWithParam would add it a second time.
class NavMeshAgentTurning : public NavMeshAgentTest, public ::testing::WithParamInterface<TurnCase>
{};

TEST_P(NavMeshAgentTurning, FacesTheWalkingDirectionOnlyWithAngularSpeed)
{
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->angularSpeed = GetParam().angularSpeed;
    agent->updateRotation = GetParam().updateRotation;
    agent->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing -Z
    // The body starts at yaw 180 and walks toward yaw 90, so a turn shows up as a 90 degree change
    // that the tolerances cannot hide.
    agent->SetDestination({-2, 0, -5});                                        // walking toward +X
    RunFor(1.5f);
    // Shows that the agent walked at least a metre. Without this, the cases that expect no turn
    // would also pass for an agent standing still.
    EXPECT_GT(agent->GetTransform()->GetPosition().x, -7.0f);
    const float yaw = agent->GetTransform()->GetEulerAngles().y;
    if (GetParam().turns)
        EXPECT_NEAR(yaw, 90.0f, 2.0f);
    else
        EXPECT_NEAR(yaw, 180.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(NavMeshAgent, NavMeshAgentTurning,
                         ::testing::Values(TurnCase{360.0f, true, true}, TurnCase{0.0f, true, false},
                                           TurnCase{360.0f, false, false}));

TEST_F(NavMeshAgentTest, IsStoppedHoldsThePathUntilCleared)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination({-5, 0, -5});
    RunFor(0.5f);
    agent->isStopped = true;
    // This second lets the agent brake, so the position sampled next is a resting one and must not
    // change over the following second.
    RunFor(1.0f);
    const Vector3 held = agent->GetTransform()->GetPosition();
    RunFor(1.0f);
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition(), held), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    // Distance is left over, so the agent was held on its way and did not merely arrive.
    EXPECT_GT(agent->GetRemainingDistance(), 0.5f);
    agent->isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), {-5, 0, -5}) < 0.2f; }, 60 * 5));
}

TEST_F(NavMeshAgentTest, RemainingDistanceCountsTowardANewDestinationWhileItsPathIsPending)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination({-3, 0, -5});
    ASSERT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), {-3, 0, -5}) < 0.1f; }, 60 * 5));
    EXPECT_LT(agent->GetRemainingDistance(), 0.1f);

    agent->SetDestination(goal);  // through the door, far away
    EXPECT_TRUE(agent->IsPathPending());
    // While the new path is pending, the distance is at least the straight line to the new goal,
    // here about 10.4 m. If the old value of under 0.1 stayed visible, code polling for arrival
    // right after SetDestination would think the agent was already there.
    EXPECT_GE(agent->GetRemainingDistance(), Flat(agent->GetTransform()->GetPosition(), goal) - 0.01f);
    RunFrames(1);
    // One frame later the path is solved and the figure includes the detour through the door, well
    // above the straight line.
    EXPECT_GT(agent->GetRemainingDistance(), 18.0f);
}

TEST_F(NavMeshAgentTest, ResetPathDropsTheDestinationAndHalts)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination({-5, 0, -5});
    RunFor(0.5f);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetRemainingDistance(), 0.0f);
    RunFor(1.0f);
    const Vector3 halted = agent->GetTransform()->GetPosition();
    // The agent halted more than a metre short, so it was the reset that ended the walk.
    EXPECT_GT(Flat(halted, {-5, 0, -5}), 1.0f);
    EXPECT_LT(agent->GetVelocity().Magnitude(), 0.01f);
    // Unlike a plain disable, which keeps the destination for the next enable, a reset leaves
    // nothing for this toggle to revive.
    agent->SetEnabled(false);
    agent->SetEnabled(true);  // nothing left to follow
    RunFor(0.5f);
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition(), halted), 0.05f);
}

TEST_F(NavMeshAgentTest, BaseOffsetAndUpdatePositionShapeWhatTheTransformShows)
{
    NavMeshAgent* raised = MakeAgent({-5, 1, -5});
    // The agent itself walks on the floor near y 0; the offset is added to what the transform
    // shows, so the body stays near y 1.
    raised->baseOffset = 1.0f;
    NavMeshAgent* ghost = MakeAgent({5, 0, -5});
    // With this off the agent still walks, visible through GetNextPosition, but the transform is
    // left where it was.
    ghost->updatePosition = false;
    raised->SetDestination({-5, 0, -3});
    ghost->SetDestination({5, 0, -3});
    RunFor(2.0f);
    EXPECT_NEAR(raised->GetTransform()->GetPosition().y, 1.0f, 0.15f);
    EXPECT_NEAR(raised->GetTransform()->GetPosition().z, -3.0f, 0.2f);
    EXPECT_NEAR(ghost->GetNextPosition().z, -3.0f, 0.2f);
    EXPECT_NEAR(ghost->GetTransform()->GetPosition().z, -5.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, FollowingAMovingTargetKeepsAValidPath)
{
    NavMeshAgent* agent = MakeAgent(start);
    Vector3 target{-6, 0, -8};
    agent->SetDestination(target);
    // Lets the first path be solved, so that the count below sees just the small retargets.
    RunFrames(2);
    int pendingFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        target.x += 0.02f;  // the player strolling along
        agent->SetDestination(target);
        // Sampled right after SetDestination, before a frame could resolve a request. The target
        // drifts 0.02 m a frame, 2.4 m in all, and such small moves must be taken up without the
        // path going pending, unlike the jump to a far goal tested above.
        pendingFrames += agent->IsPathPending() ? 1 : 0;
        RunFrames(1);
    }
    EXPECT_EQ(pendingFrames, 0);
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition(), target), 1.0f);
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheLevelLoadsIsPlacedWhenItDoes)
{
    NavMeshSystem::Get().Unload();
    NavMeshAgent* agent = MakeAgent(start);
    agent->SetDestination(goal);
    EXPECT_FALSE(agent->IsOnNavMesh());
    RunFrames(3);
    ASSERT_TRUE(NavMeshSystem::Get().LoadLevel(nav_test::WallWithDoor()));
    // No frame runs between the load and this check: loading the level itself places agents that
    // were enabled earlier, and the destination set before then is followed.
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), goal) < 0.2f; }, 60 * 20));
}

TEST_F(NavMeshAgentTest, AgentFarFromAnyMeshLogsAndStaysOff)
{
    NavMeshAgent* agent = MakeAgent({0, 50, 0});
    EXPECT_FALSE(agent->IsOnNavMesh());
    for (int i = 0; i < 5; ++i) {  // a controller toggling it does not flood the log
        agent->SetEnabled(false);
        agent->SetEnabled(true);
    }
    // With the one in MakeAgent there are six enables that find no mesh, yet just one error line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no nav mesh near its position"), 1);
    EXPECT_TRUE(agent->SetDestination(goal));  // kept for a later enable
    // The start is a good spot on the mesh, but an agent that was not placed cannot be warped onto
    // it.
    EXPECT_FALSE(agent->Warp(start));
    RunFrames(5);
    EXPECT_EQ(agent->GetTransform()->GetPosition(), Vector3(0, 50, 0));
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldPathKept)
{
    NavMeshAgent* agent = MakeAgent(start);
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    // The refusal must leave the earlier destination in force, which the walk below then
    // completes.
    EXPECT_FALSE(agent->SetDestination({0, 40, 0}));
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->GetTransform()->GetPosition(), {-5, 0, -5}) < 0.2f; }, 60 * 5));
}

TEST_F(NavMeshAgentTest, BodySwitchingBetweenAgentAndObstacleStillGetsThere)
{
    // The pattern a bot's controller uses: stand and carve, then walk on, several times a second.
    NavMeshAgent* agent = MakeAgent(start);
    auto* obstacle = agent->GetSceneObject()->AddComponent<engine::NavMeshObstacle>();
    obstacle->carving = true;
    // The hole is cut without waiting for the body to stand still, which a switch every ten frames
    // might not allow.
    obstacle->carveOnlyStationary = false;
    obstacle->SetEnabled(false);
    agent->SetDestination(goal);
    bool walking = true;
    const bool reached = RunUntil(
        [&] {
            // The role flips on each tenth frame, so the agent walks about half of the time and
            // has to pick up its stored destination at each enable. That is why the frame limit is
            // three times that of an undisturbed walk.
            if (engine::Time::FrameCount() % 10 == 0) {
                walking = !walking;
                // Off before on, either way round, as the controller does.
                if (walking) {
                    obstacle->SetEnabled(false);
                    agent->SetEnabled(true);
                } else {
                    agent->SetEnabled(false);
                    obstacle->SetEnabled(true);
                }
            }
            return Flat(agent->GetTransform()->GetPosition(), goal) < 0.3f;
        },
        60 * 60);
    EXPECT_TRUE(reached);
    // The obstacle was switched many times, but holes from earlier spells must not pile up in the
    // world.
    EXPECT_LE(NavMeshSystem::Get().GetWorld()->GetObstacleCount(), 1);
}

}  // namespace

TEST_F(NavMeshAgentTest, ACopiedAgentWalksOnItsOwnWithTheOriginalsSettings)
{
    NavMeshAgent* agent = MakeAgent(start);
    agent->speed = 5.0f;
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination(goal));
    RunFor(0.5f);
    // The copy is taken in mid-walk, when the original has both changed settings and a path, to
    // show which of them carry over.
    auto* copy = engine::Instantiate(agent, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->speed, 5.0f);
    EXPECT_TRUE(copy->IsOnNavMesh());
    // Settings are copied but the route is not: the copy is placed on the mesh as an agent of its
    // own and waits for a destination.
    EXPECT_FALSE(copy->HasPath());
    const Vector3 elsewhere{4, 0, -5};
    ASSERT_TRUE(copy->SetDestination(elsewhere));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent) && Arrived(*copy); }, 60 * 20));
    // Both may halt up to the stopping distance of 1 m away; the extra 0.1 is slack.
    EXPECT_LT(Flat(copy->GetTransform()->GetPosition(), elsewhere), 1.1f);
    EXPECT_LT(Flat(agent->GetTransform()->GetPosition(), goal), 1.1f);
}
