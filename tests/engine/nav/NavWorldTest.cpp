/*
 * Builds nav meshes from small box levels and checks path, ray, sample, edge and random-point
 * queries against positions worked out by hand. The doorway tests share one NavWorld, loaded once
 * for the suite, and only query it, so they can run in any order. The obstacle tests load worlds
 * of their own because carving changes the mesh. Obstacle edits are queued until UpdateObstacles,
 * so those tests edit, update and then query.
 */
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using engine::NavPathStatus;
using engine::NavWorld;
using engine::Vector3;

// Builds with the default settings. A failed Create is recorded but still returns null, since
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::unique_ptr<NavWorld> Load(const engine::NavGeometry& geometry)
{
    auto world = NavWorld::Create(std::make_shared<const engine::NavTileSet>(
        engine::NavMeshBuilder::Build(geometry, engine::NavBuildSettings{})));
    EXPECT_TRUE(world);
    return world;
}

// Where each leg of the path crosses the wall's plane z = 0.
std::vector<float> WallCrossings(const engine::NavPath& path)
{
    std::vector<float> xs;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        // A leg counts when its ends lie on different sides, with z = 0 taken as the positive
        // side, so the divisor is not zero. From (6, -1) to (8, 1) in x and z it gives 6 + 2 * 1 /
        // 2 = 7.
        if ((a.z < 0) != (b.z < 0)) xs.push_back(a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z));
    }
    return xs;
}

class NavWorldDoor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { world = Load(nav_test::WallWithDoor()).release(); }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static NavWorld* world;
};
NavWorld* NavWorldDoor::world = nullptr;

TEST_F(NavWorldDoor, PathGoesThroughTheDoorway)
{
    const auto path = world->CalculatePath({0, 0, -5}, {0, 0, 5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // The straight line at x = 0 runs into the wall, so the path needs at least one bend between
    // its ends.
    ASSERT_GE(path.corners.size(), 3u);
    const auto crossings = WallCrossings(path);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_GT(crossings[0], nav_test::DoorMinX);
    EXPECT_LT(crossings[0], nav_test::DoorMaxX);
    EXPECT_NEAR(path.corners.front().z, -5.0f, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.01f);
    // Going by the doorway's near edge costs about 2 * 7.81 = 15.6 m against 10 m straight, so a
    // length above 15.1 rules out a short cut.
    EXPECT_GT(path.GetLength(), 2.0f * std::hypot(6.0f, 5.0f) - 0.5f);
}

TEST_F(NavWorldDoor, PathToAnUnreachablePointIsPartialOrInvalid)
{
    EXPECT_EQ(world->CalculatePath({0, 0, -5}, {0, 30, 5}).status, NavPathStatus::Invalid);  // nothing near it
    EXPECT_EQ(world->CalculatePath({50, 0, 0}, {0, 0, 5}).status, NavPathStatus::Invalid);
}

TEST_F(NavWorldDoor, RaycastStopsAtTheWallFacingBack)
{
    const auto hit = world->Raycast({0, 0, -5}, {0, 0, 5});
    EXPECT_TRUE(hit.hit);
    // The walkable edge sits an agent radius in front of the wall.
    const float edge = -nav_test::WallHalfThickness - engine::NavBuildSettings{}.agentRadius;
    EXPECT_NEAR(hit.position.z, edge, 0.25f);
    EXPECT_NEAR(hit.position.x, 0.0f, 0.01f);
    // The ray starts 5 m before the wall's centre plane and edge is negative, so the sum is the
    // free run.
    EXPECT_NEAR(hit.distance, 5.0f + edge, 0.25f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
}

TEST_F(NavWorldDoor, RaycastThroughTheDoorwayReachesItsEnd)
{
    const auto hit = world->Raycast({7, 0, -5}, {7, 0, 5});
    // x = 7 is the middle of the opening; an unblocked ray reports its end point and full length.
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.z, 5.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 10.0f, 0.05f);
}

TEST_F(NavWorldDoor, RaycastFromOffTheMeshIsBlockedAtItsStart)
{
    const auto hit = world->Raycast({0, 20, -5}, {0, 20, 5});
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavWorldDoor, SamplePositionSnapsWithinItsRangeOnly)
{
    // The point floats 1.5 m above the floor: a range of 2 reaches it and the later range of 1
    // does not. x has to stay at 2, so the snap goes straight down.
    const auto below = world->SamplePosition({2, 1.5f, -5}, 2.0f);
    ASSERT_TRUE(below.has_value());
    EXPECT_NEAR(below->position.y, 0.0f, 0.15f);
    EXPECT_NEAR(below->position.x, 2.0f, 0.01f);
    EXPECT_NEAR(below->distance, 1.5f, 0.15f);
    EXPECT_FALSE(world->SamplePosition({2, 1.5f, -5}, 1.0f).has_value());

    // Inside the wall the nearest walkable point is an edge on one side of it.
    const auto inWall = world->SamplePosition({0, 0, 0}, 2.0f);
    ASSERT_TRUE(inWall.has_value());
    EXPECT_NEAR(std::fabs(inWall->position.z), 0.75f, 0.25f);
}

TEST_F(NavWorldDoor, ClosestEdgeIsTheWallInFront)
{
    const auto edge = world->FindClosestEdge({0, 0, -2}, 5.0f);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(edge->position.z, -0.75f, 0.25f);
    EXPECT_NEAR(edge->distance, 1.25f, 0.25f);
    EXPECT_LT(edge->normal.z, -0.9f);  // from the wall toward the point
    // At z = -5 the wall and the floor's rim are both several metres off, well beyond a range of
    // 1.
    EXPECT_FALSE(world->FindClosestEdge({0, 0, -5}, 1.0f).has_value());
}

TEST_F(NavWorldDoor, RandomPointsLieOnTheMesh)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 20; ++i) {
        const auto point = world->RandomPoint([&] { return unit(engine); });
        ASSERT_TRUE(point.has_value());
        const auto snapped = world->SamplePosition(*point, 0.05f);
        EXPECT_TRUE(snapped.has_value());
        EXPECT_GT(std::fabs(point->z), 0.5f);  // never inside the wall's footprint
    }
}

TEST_F(NavWorldDoor, PolygonsForTheOverlayCoverTheFloorOnly)
{
    int polygons = 0;
    world->VisitPolygons([&](std::span<const Vector3> corners) {
        ++polygons;
        EXPECT_GE(corners.size(), 3u);
        for (const Vector3& corner : corners) {
            EXPECT_NEAR(corner.y, 0.0f, 0.2f);
            EXPECT_LE(std::fabs(corner.x), 10.0f);
        }
    });
    // Without the count, the test would pass if the visitor were not called.
    EXPECT_GT(polygons, 0);
}

TEST(NavWorld, CarvedObstacleBlocksTheDoorwayUntilRemoved)
{
    const auto world = Load(nav_test::WallWithDoor());
    const Vector3 from{0, 0, -5}, to{0, 0, 5};
    ASSERT_EQ(world->CalculatePath(from, to).status, NavPathStatus::Complete);

    // The box spans x from 5.5 to 8.5, half a metre past the doorway on each side, so no gap is
    // left beside it.
    const auto plug = world->AddBoxObstacle({7, 1, 0}, {1.5f, 1, 1}, 0.0f);
    EXPECT_EQ(world->CalculatePath(from, to).status, NavPathStatus::Complete) << "carves only on update";
    world->UpdateObstacles();
    // Both ends still stand on the mesh but on parts that no longer connect, which gives Partial
    // rather than Invalid.
    EXPECT_EQ(world->CalculatePath(from, to).status, NavPathStatus::Partial);

    world->RemoveObstacle(plug);
    world->UpdateObstacles();
    EXPECT_EQ(world->CalculatePath(from, to).status, NavPathStatus::Complete);
    EXPECT_EQ(world->GetObstacleCount(), 0);
}

TEST(NavWorld, CylinderObstacleCarvesAHoleAroundIt)
{
    engine::NavGeometry geometry;
    nav_test::AddFloor(geometry, 10.0f);
    const auto world = Load(geometry);
    world->AddCylinderObstacle({0, 0, 0}, 1.0f, 2.0f);
    world->UpdateObstacles();
    // The hole reaches about 1.5 m from the centre, so the nearest walkable point is beyond a 1 m
    // range.
    EXPECT_FALSE(world->SamplePosition({0, 0, 0}, 1.0f).has_value());
    EXPECT_TRUE(world->SamplePosition({3, 0, 0}, 0.2f).has_value());
    const auto hit = world->Raycast({-5, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.5f, 0.3f);  // obstacle radius plus agent radius
}

TEST(NavWorld, ObstacleAddedAndRemovedBeforeAnUpdateNeverCarves)
{
    const auto world = Load(nav_test::WallWithDoor());
    const auto plug = world->AddBoxObstacle({7, 1, 0}, {1.5f, 1, 1}, 0.0f);
    world->RemoveObstacle(plug);
    // Taking the obstacle back does not empty the queue; the update does.
    EXPECT_TRUE(world->HasPendingObstacleChanges());
    world->UpdateObstacles();
    EXPECT_FALSE(world->HasPendingObstacleChanges());
    EXPECT_EQ(world->GetObstacleCount(), 0);
    EXPECT_EQ(world->CalculatePath({0, 0, -5}, {0, 0, 5}).status, NavPathStatus::Complete);
}

TEST(NavWorld, ManyObstaclesAtOnceAllCarve)
{
    // Each obstacle sits on a tile corner and touches four tiles: far more tiles than one library batch rebuilds.
    engine::NavGeometry geometry;
    nav_test::AddFloor(geometry, 30.0f);
    const auto world = Load(geometry);
    const float tile = engine::NavBuildSettings{}.cellSize * float(engine::NavBuildSettings{}.tileSize);
    std::vector<Vector3> centres;
    // Corners 1 to 6 on each axis border tiles 0 to 6, so the 36 obstacles touch 7 * 7 = 49 tiles.
    for (int z = 1; z <= 6; ++z)
        for (int x = 1; x <= 6; ++x)
            centres.push_back({-30.0f + float(x) * tile, 0.0f, -30.0f + float(z) * tile});
    for (const Vector3& centre : centres)
        world->AddCylinderObstacle(centre, 0.6f, 2.0f);
    world->UpdateObstacles();
    for (const Vector3& centre : centres)
        EXPECT_FALSE(world->SamplePosition(centre, 0.5f).has_value()) << centre.x << ", " << centre.z;
}

TEST(NavWorld, EmptyTileSetLoadsAndAnswersNothing)
{
    const auto world = Load(engine::NavGeometry{});
    ASSERT_TRUE(world);
    EXPECT_EQ(world->CalculatePath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_FALSE(world->SamplePosition({0, 0, 0}, 10.0f).has_value());
    EXPECT_FALSE(world->RandomPoint([] { return 0.5f; }).has_value());
}

}  // namespace
