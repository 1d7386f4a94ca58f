/*
 * Steps a crowd at a fixed 60 updates a second on a level split by a wall with a door, checking
 * routing, refusals, slot reuse and parking. The fixture builds the tiles, a world from them and a
 * crowd on that world; the tests add agents, request moves and advance time through Run. A request
 * stays pending until an Update handles it, so remaining distances are read after at least one
 * step.
 */
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "tests/engine/nav/NavTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::NavCrowd;
using engine::NavMoveState;
using engine::Vector3;

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavCrowdDoor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = engine::NavWorld::Create(
            std::make_shared<const engine::NavTileSet>(engine::NavMeshBuilder::Build(nav_test::WallWithDoor(), {})));
        ASSERT_TRUE(world);
        crowd = std::make_unique<NavCrowd>(*world, 16);
        ASSERT_TRUE(crowd->IsValid());
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            crowd->Update(1.0f / 60.0f);
    }
    // The crowd is built on a reference to the world, so the world is declared first and destroyed
    // last.
    std::unique_ptr<engine::NavWorld> world;
    std::unique_ptr<NavCrowd> crowd;
};

TEST_F(NavCrowdDoor, AgentWalksThroughTheDoorToItsTarget)
{
    const int agent = crowd->AddAgent({0, 0.3f, -5}, {});
    ASSERT_GE(agent, 0);
    EXPECT_NEAR(crowd->GetState(agent).position.y, 0.0f, 0.15f);  // placed on the mesh
    ASSERT_TRUE(crowd->RequestMove(agent, {0, 0, 5}));
    EXPECT_EQ(crowd->GetState(agent).move, NavMoveState::Pending);

    Run(1);
    const float atStart = crowd->GetRemainingDistance(agent);
    // Start and target lie 10 m apart in a straight line, so a length over 14 needs a real detour.
    EXPECT_GT(atStart, 14.0f);  // around the wall, not through it
    bool crossedInDoor = false;
    Vector3 last = crowd->GetState(agent).position;
    for (int i = 0; i < 60 * 15; ++i) {
        Run(1);
        const Vector3 now = crowd->GetState(agent).position;
        // Each change of side overwrites the flag: the last crossing decides, and an agent that
        // stays on its side leaves it false.
        if ((last.z < 0) != (now.z < 0)) crossedInDoor = now.x > nav_test::DoorMinX && now.x < nav_test::DoorMaxX;
        last = now;
    }
    EXPECT_TRUE(crossedInDoor);
    EXPECT_LT(FlatDistance(last, {0, 0, 5}), 0.2f);
    EXPECT_LT(crowd->GetRemainingDistance(agent), 0.2f);
    EXPECT_EQ(crowd->GetState(agent).move, NavMoveState::Valid);
}

TEST_F(NavCrowdDoor, AgentsFarFromTheMeshOrTargetsOffItAreRefused)
{
    EXPECT_EQ(crowd->AddAgent({0, 30, 0}, {}), -1);
    const int agent = crowd->AddAgent({0, 0, -5}, {});
    EXPECT_FALSE(crowd->RequestMove(agent, {0, 40, 5}));
    EXPECT_FALSE(crowd->RequestMove(agent + 1, {0, 0, 5}));  // not an agent
    // Asking for the state of an unused index gives one that is off the mesh.
    EXPECT_EQ(crowd->GetState(agent + 1).onMesh, false);
}

TEST_F(NavCrowdDoor, RemovedAgentFreesItsSlot)
{
    const int first = crowd->AddAgent({0, 0, -5}, {});
    crowd->AddAgent({1, 0, -5}, {});
    EXPECT_EQ(crowd->GetActiveAgentCount(), 2);
    crowd->RemoveAgent(first);
    EXPECT_EQ(crowd->GetActiveAgentCount(), 1);
    // The freed index is handed out again, so an index kept after RemoveAgent can come to mean
    // another agent.
    EXPECT_EQ(crowd->AddAgent({2, 0, -5}, {}), first);
}

TEST_F(NavCrowdDoor, ZeroSpeedHoldsTheAgentOnItsPath)
{
    engine::NavAgentParams parked;
    parked.maxSpeed = 0.0f;
    const int agent = crowd->AddAgent({0, 0, -5}, parked);
    crowd->RequestMove(agent, {0, 0, -2});
    Run(60);
    EXPECT_LT(FlatDistance(crowd->GetState(agent).position, {0, 0, -5}), 0.01f);
    // Zero speed does not stop planning: z -5 to -2 is 3 m, all on one side of the wall.
    EXPECT_NEAR(crowd->GetRemainingDistance(agent), 3.0f, 0.05f);
}

}  // namespace
