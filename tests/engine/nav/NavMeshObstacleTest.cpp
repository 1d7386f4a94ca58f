/*
 * Checks that obstacles cut holes into the loaded mesh and take them out again, mostly by plugging
 * the nearer of two doorways and measuring the path between two fixed points. An open near door
 * gives a straight path of about 10 m; a plugged one forces a detour of over 17 through the far
 * door. MakeBox sets up an obstacle that carves without a waiting time, and changes to it show in
 * the mesh after the engine has run a frame or two, so each test runs frames before it looks.
 */
#include "engine/nav/NavMeshObstacle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::NavMesh;
using engine::NavMeshObstacle;
using engine::NavMeshSystem;
using engine::SceneObject;
using engine::Vector3;

// A wall along z = 0 with a near doorway at x in [-1, 1] and a far one at x in [7, 9].
engine::NavGeometry TwoDoors()
{
    // Boxes take a centre and half extents: -5.5 with 4.5 covers x -10 to -1, 4 with 3 covers 1 to
    // 7, and 9.5 with 0.5 covers 9 to 10.
    engine::NavGeometry geometry;
    nav_test::AddFloor(geometry, 10.0f);
    geometry.AddBox({-5.5f, 1, 0}, {4.5f, 1, 0.25f});
    geometry.AddBox({4, 1, 0}, {3, 1, 0.25f});
    geometry.AddBox({9.5f, 1, 0}, {0.5f, 1, 0.25f});
    return geometry;
}

class NavMeshObstacleTest : public testing_support::EngineFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(NavMeshSystem::Get().LoadLevel(TwoDoors())); }

    NavMeshObstacle* MakeBox(Vector3 position, Vector3 size)
    {
        SceneObject* crate = SceneObject::Create("Crate");
        crate->GetTransform()->SetPosition(position);
        auto* obstacle = crate->AddComponent<NavMeshObstacle>();
        obstacle->shape = NavMeshObstacle::Shape::Box;
        obstacle->size = size;
        obstacle->carving = true;
        // Without this, a test would have to wait out the stationary time before the hole appears.
        obstacle->carveOnlyStationary = false;
        return obstacle;
    }

    // By the far door the path bends at x 7 or beyond, and twice the root of 7 squared plus 5
    // squared is about 17.2; hence the limits of 10.5 and 17 used below.
    static float ShortPathLength() { return NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}).GetLength(); }
};

TEST_F(NavMeshObstacleTest, CarvedObstacleInTheNearDoorSendsTheAgentRoundAndRemovingItRestoresTheShortPath)
{
    SceneObject* body = SceneObject::Create("Zombie");
    body->GetTransform()->SetPosition({0, 0, -5});
    auto* agent = body->AddComponent<engine::NavMeshAgent>();
    agent->SetDestination({0, 0, 5});
    RunFrames(2);
    EXPECT_LT(agent->GetRemainingDistance(), 10.5f);

    // At 2.5 m wide the plug overlaps the 2 m doorway by a quarter metre on each side, leaving no
    // gap to slip through.
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    RunFrames(2);
    EXPECT_TRUE(plug->IsCarved());
    EXPECT_GT(ShortPathLength(), 17.0f);
    // The agent was given no new destination: it replans by itself when the mesh under its route
    // changes, and again when the hole closes.
    EXPECT_GT(agent->GetRemainingDistance(), 15.0f);

    plug->SetEnabled(false);
    RunFrames(2);
    EXPECT_LT(ShortPathLength(), 10.5f);
    EXPECT_LT(agent->GetRemainingDistance(), 10.5f);
}

TEST_F(NavMeshObstacleTest, StationaryOnlyObstacleCarvesAfterStandingStillAndUncarvesWhenMoved)
{
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    plug->carveOnlyStationary = true;  // with the default half a second to stationary
    RunFor(0.4f);
    EXPECT_FALSE(plug->IsCarved());
    EXPECT_LT(ShortPathLength(), 10.5f);
    // Brings the time standing still to about 0.6 s, past the half second needed.
    RunFor(0.2f);
    EXPECT_TRUE(plug->IsCarved());
    EXPECT_GT(ShortPathLength(), 17.0f);

    plug->GetTransform()->SetPosition({0, 1, -3});  // pushed out of the doorway
    // One frame is enough for the move to be noticed and the hole at the old place to be taken
    // out.
    RunFrames(1);
    EXPECT_FALSE(plug->IsCarved());
    EXPECT_LT(ShortPathLength(), 10.5f);
    RunFrames(1);
    plug->GetTransform()->SetPosition({0, 1, -3.05f});  // jitter under the threshold keeps it counting as still
    RunFor(0.6f);
    EXPECT_TRUE(plug->IsCarved());
}

TEST_F(NavMeshObstacleTest, NonCarvingObstacleLeavesTheMeshAlone)
{
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    plug->carving = false;
    RunFrames(3);
    EXPECT_FALSE(plug->IsCarved());
    EXPECT_LT(ShortPathLength(), 10.5f);
}

TEST_F(NavMeshObstacleTest, TogglingEveryFrameLeavesAtMostOneHole)
{
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    for (int i = 0; i < 50; ++i) {
        // Even rounds switch it on and odd ones off, so additions and removals keep chasing each
        // other. A removal that got lost would show as a second hole.
        plug->SetEnabled(i % 2 == 0);
        RunFrames(1);
        EXPECT_LE(NavMeshSystem::Get().GetWorld()->GetObstacleCount(), 1);
    }
    plug->SetEnabled(false);
    RunFrames(1);
    // Once it is off for good, the count must fall to zero and not stay at the one allowed above.
    EXPECT_EQ(NavMeshSystem::Get().GetWorld()->GetObstacleCount(), 0);
    EXPECT_LT(ShortPathLength(), 10.5f);
}

TEST_F(NavMeshObstacleTest, BoxFollowsItsObjectsTurnAndScale)
{
    // A plank 4 m long on its local x, turned 45 degrees about Y: in this left-handed world +X turns toward -Z.
    NavMeshObstacle* plank = MakeBox({0, 1, -5}, {2, 2, 0.2f});
    plank->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    plank->GetTransform()->SetLocalScale({2, 1, 1});
    RunFrames(2);
    // The turned plank's ends lie about 1.4 m from its centre in x and z. This point is 1.8 m
    // along it, inside its 2 m half length, while the mirrored point below is 1.8 m off to its
    // side; a turn in the wrong direction would swap the two results.
    EXPECT_FALSE(NavMesh::SamplePosition({1.3f, 0, -6.3f}, 0.3f).has_value());
    EXPECT_TRUE(NavMesh::SamplePosition({1.3f, 0, -3.7f}, 0.3f).has_value());
}

// A wall 4 m wide, 0.4 m thick and 2 m high made as a slab tipped up (its local z pointing up), standing on the
// floor: it carves the wall's real footprint, not its sizes read along the world's axes (a box 0.4 m high floating
// a metre up, which carves nothing).
TEST_F(NavMeshObstacleTest, ATippedBoxCarvesWhereItStands)
{
    NavMeshObstacle* wall = MakeBox({-5, 1, -5}, {4, 0.4f, 2});
    wall->GetTransform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
    RunFrames(2);
    // This point is 1.5 m along a wall that reaches 2 m from its centre; the next is 1.2 m across
    // it, where the wall reaches just 0.2 m.
    EXPECT_FALSE(NavMesh::SamplePosition({-6.5f, 0, -5}, 0.3f).has_value()) << "along the wall";
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, -6.2f}, 0.3f).has_value()) << "beyond its thickness";
}

TEST_F(NavMeshObstacleTest, CapsuleCarvesAroundItsCentre)
{
    SceneObject* pillar = SceneObject::Create("Pillar");
    pillar->GetTransform()->SetPosition({-5, 0, -5});
    auto* obstacle = pillar->AddComponent<NavMeshObstacle>();
    // The shape is left at its default, the one that the radius applies to.
    obstacle->radius = 1.0f;
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    RunFrames(2);
    // The hole is wider than the pillar by the agent's radius, so even a 1.2 m search from the
    // centre of a 1 m pillar finds no ground.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, 1.2f).has_value());
    EXPECT_TRUE(NavMesh::SamplePosition({-2, 0, -5}, 0.2f).has_value());
}

TEST_F(NavMeshObstacleTest, AgentCaughtInANewHoleStepsOutAndWalksOn)
{
    SceneObject* body = SceneObject::Create("Zombie");
    body->GetTransform()->SetPosition({-5, 0, -5});
    auto* agent = body->AddComponent<engine::NavMeshAgent>();
    RunFrames(2);
    // The crate appears exactly where the agent already stands, so the hole opens beneath it.
    SceneObject* crate = SceneObject::Create("Crate");
    crate->GetTransform()->SetPosition({-5, 0, -5});
    auto* obstacle = crate->AddComponent<NavMeshObstacle>();
    obstacle->radius = 1.2f;
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    RunFrames(3);
    EXPECT_TRUE(agent->IsOnNavMesh());
    const Vector3 out = agent->GetTransform()->GetPosition();
    EXPECT_GT(std::hypot(out.x + 5, out.z + 5), 1.6f);  // at the edge: the hole is its radius plus the agent's
    agent->SetDestination({-8, 0, -8});
    EXPECT_TRUE(RunUntil(
        [&] {
            const Vector3 p = agent->GetTransform()->GetPosition();
            return std::hypot(p.x + 8, p.z + 8) < 0.2f;
        },
        60 * 5));
}

TEST_F(NavMeshObstacleTest, DestroyedObstacleUncarves)
{
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    RunFrames(2);
    ASSERT_GT(ShortPathLength(), 17.0f);
    engine::Destroy(plug->GetSceneObject());
    // Gives the engine time to carry out the destruction and the mesh time to close the hole.
    RunFrames(2);
    EXPECT_LT(ShortPathLength(), 10.5f);
}

TEST_F(NavMeshObstacleTest, ObstacleCarvesAgainIntoAReloadedLevel)
{
    NavMeshObstacle* plug = MakeBox({0, 1, 0}, {2.5f, 2, 1});
    RunFrames(2);
    ASSERT_TRUE(NavMeshSystem::Get().LoadLevel(TwoDoors()));
    // The hole belonged to the world that was replaced, so the obstacle must not go on reporting
    // itself as carved; the next frame cuts it into the new one.
    EXPECT_FALSE(plug->IsCarved());
    RunFrames(1);
    EXPECT_TRUE(plug->IsCarved());
    EXPECT_GT(ShortPathLength(), 17.0f);
}

}  // namespace
