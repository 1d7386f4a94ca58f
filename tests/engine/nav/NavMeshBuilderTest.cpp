/*
 * Builds meshes from small hand-made geometry and probes them through a NavWorld, to pin down
 * which surfaces count as ground, which steps and slopes connect, and how bad input is handled.
 * Load turns geometry and settings into a world; the tests then sample points close to a surface
 * or ask for a path and look at its status. Boxes are given as a centre and half extents, so
 * heights and edges follow from adding and subtracting the two.
 */
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::NavGeometry;
using engine::Vector3;

std::unique_ptr<engine::NavWorld> Load(const NavGeometry& geometry, const engine::NavBuildSettings& settings = {})
{
    return engine::NavWorld::Create(
        std::make_shared<const engine::NavTileSet>(engine::NavMeshBuilder::Build(geometry, settings)));
}

TEST(NavMeshBuilder, WalksOnFrontsWoundClockwiseFromAboveOnly)
{
    // Seen from above with +X right and +Z up the screen, a -> b -> c -> d below runs clockwise.
    NavGeometry gameWinding;
    nav_test::AddQuad(gameWinding, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    NavGeometry flipped;
    nav_test::AddQuad(flipped, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});

    const auto up = Load(gameWinding);
    const auto down = Load(flipped);
    // A floor facing down still yields a world, just one without ground at the sampled spot.
    ASSERT_TRUE(up && down);
    const auto onFloor = up->SamplePosition({1, 0.5f, 1}, 1.0f);
    ASSERT_TRUE(onFloor.has_value());
    EXPECT_NEAR(onFloor->position.y, 0.0f, 0.15f);
    EXPECT_FALSE(down->SamplePosition({1, 0.5f, 1}, 1.0f).has_value());
}

TEST(NavMeshBuilder, TopOfATallBoxIsWalkableButOutOfReach)
{
    NavGeometry geometry;
    nav_test::AddFloor(geometry, 10.0f);
    geometry.AddBox({0, 0.5f, 0}, {2, 0.5f, 2});  // 1 m high: too tall to step onto, wide enough to stand on
    const auto world = Load(geometry);
    ASSERT_TRUE(world);
    const auto top = world->SamplePosition({0, 1.2f, 0}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->position.y, 1.0f, 0.15f);
    // Both ends lie on the mesh but on separate pieces, so the result is a partial path, not an
    // invalid one.
    EXPECT_EQ(world->CalculatePath({-8, 0, -8}, {0, 1, 0}).status, engine::NavPathStatus::Partial);
}

// A building standing on the ground: its roof is walkable, the ground round it too, but not the ground it covers.
TEST(NavMeshBuilder, TheFloorInsideASolidBoxIsNoGround)
{
    NavGeometry geometry;
    nav_test::AddFloor(geometry, 10.0f);
    geometry.AddBox({0, 2.0f, 0}, {3, 2.0f, 4});
    const auto world = Load(geometry);
    ASSERT_TRUE(world);
    // The box covers x -3 to 3 and z -4 to 4. Each point is at least 0.8 m from its sides, so a
    // search radius of 0.45 cannot reach the ground outside and a hit would mean floor within the
    // box.
    for (const Vector3 inside : {Vector3{0, 0.3f, 0}, Vector3{2, 0.3f, -3}, Vector3{-2.2f, 0.3f, 3.2f}})
        EXPECT_FALSE(world->SamplePosition(inside, 0.45f).has_value()) << inside.x << " " << inside.z;
    EXPECT_TRUE(world->SamplePosition({4.5f, 0.3f, 0}, 0.45f).has_value());
    const auto roof = world->SamplePosition({0, 4.3f, 0}, 0.45f);
    ASSERT_TRUE(roof.has_value());
    EXPECT_NEAR(roof->position.y, 4.0f, 0.15f);
}

TEST(NavMeshBuilder, NotWalkableTrianglesBlockWithoutBeingWalkedOn)
{
    NavGeometry geometry;
    nav_test::AddFloor(geometry, 10.0f);
    geometry.AddBox({0, 0.05f, 0}, {3, 0.05f, 10}, engine::NavArea::NotWalkable);  // a strip across the floor
    const auto world = Load(geometry);
    ASSERT_TRUE(world);
    // The strip spans x -3 to 3, so its edges are far outside the 0.5 m search.
    EXPECT_FALSE(world->SamplePosition({0, 0.1f, 0}, 0.5f).has_value());
    EXPECT_NE(world->CalculatePath({-8, 0, 0}, {8, 0, 0}).status, engine::NavPathStatus::Complete);
}

// A ramp angle and whether a path should get to the top of it.
struct RampCase
{
    float degrees;
    bool reachable;
};

class NavMeshBuilderRamp : public ::testing::TestWithParam<RampCase>
{};

TEST_P(NavMeshBuilderRamp, ClimbsRampsUpToTheSlopeLimit)
{
    // Floor at y = 0 for x < 0, a ramp up to a platform at y = 2.
    const float rise = 2.0f;
    // The length follows from the fixed 2 m rise: about 7.5 m at 15 degrees, 2.9 m at 35 and 1.2 m
    // at 60.
    const float run = rise / std::tan(GetParam().degrees * 3.14159265f / 180.0f);
    NavGeometry geometry;
    geometry.AddBox({-5, -0.25f, 0}, {5, 0.25f, 3});
    // The corners run clockwise seen from above, so the ramp's walkable side faces up.
    nav_test::AddQuad(geometry, {0, 0, -3}, {0, 0, 3}, {run, rise, 3}, {run, rise, -3});
    // The platform starts where the ramp ends and its top is at y 2, so the slope is the one thing
    // that can break the route.
    geometry.AddBox({run + 3, 1, 0}, {3, 1, 3});
    const auto world = Load(geometry);
    ASSERT_TRUE(world);

    const auto path = world->CalculatePath({-5, 0, 0}, {run + 4, rise, 0});
    // Comparing two booleans lets one check cover ramps that must connect and ramps that must not.
    EXPECT_EQ(path.status == engine::NavPathStatus::Complete, GetParam().reachable) << GetParam().degrees << " deg";
}

INSTANTIATE_TEST_SUITE_P(Slopes, NavMeshBuilderRamp,
                         ::testing::Values(RampCase{15.0f, true}, RampCase{35.0f, true}, RampCase{60.0f, false}));

TEST(NavMeshBuilder, ClampsSettingsOutOfRangeWithAnErrorLine)
{
    testing_support::LogCapture log;
    engine::NavBuildSettings settings;
    settings.cellSize = 0.0f;
    settings.tileSize = 1000;
    const auto used = engine::NavMeshBuilder::Sanitize(settings);
    EXPECT_GT(used.cellSize, 0.0f);
    // A tile and its margin on both sides must fit in 255 cells. The margin is the agent radius in
    // whole cells plus 3: a radius of 0.5 with cells of 0.25 gives 5 a side, leaving at most 245
    // for the tile.
    EXPECT_LE(used.tileSize + 2 * (int(std::ceil(used.agentRadius / used.cellSize)) + 3), 255);
    EXPECT_TRUE(log.HasError("cellSize"));
    EXPECT_TRUE(log.HasError("tileSize"));
}

TEST(NavMeshBuilder, DropsTrianglesThatIndexPastTheirVertices)
{
    testing_support::LogCapture log;
    NavGeometry geometry;
    const std::vector<Vector3> corners{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::vector<int> indices{0, 1, 2, 0, 1, 7};
    geometry.AddTriangles(corners, indices);
    // Triangles are judged one by one: index 7 is past the three corners, so the second is dropped
    // and the first stays.
    EXPECT_EQ(geometry.GetTriangleCount(), 1);
    EXPECT_TRUE(log.HasError("index past"));
}

}  // namespace
