/*
 * Exercises the static NavMesh queries and the ways a level comes into being: built from source
 * components in the scene, loaded from given geometry, or built when a scene loads. Sources are
 * gathered by BuildFromScene, so a test places them first and queries afterwards. The cases also
 * cover queries without a level, unloading when no sources exist, and reuse of meshes already
 * built.
 */
#include "engine/nav/NavMesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::NavMesh;
using engine::NavMeshSource;
using engine::NavMeshSystem;
using engine::SceneObject;
using engine::Vector3;

class NavMeshTest : public testing_support::EngineFixture
{
protected:
    NavMeshSource* AddSource(Vector3 position, Vector3 size)
    {
        SceneObject* object = SceneObject::Create("Block");
        object->GetTransform()->SetPosition(position);
        auto* source = object->AddComponent<NavMeshSource>();
        source->size = size;
        return source;
    }
};

TEST_F(NavMeshTest, WithoutALevelNothingIsFound)
{
    const auto hit = NavMesh::Raycast({0, 0, 0}, {5, 0, 0});
    // With no mesh a ray counts as blocked, so a caller does not take the way for clear.
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.position, Vector3());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f).has_value());
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {5, 0, 0}).status, engine::NavPathStatus::Invalid);
    EXPECT_FALSE(NavMesh::FindClosestEdge({0, 0, 0}).has_value());
}

TEST_F(NavMeshTest, BuildsTheLevelFromTheSceneSources)
{
    // Source sizes are full extents: a slab 0.5 m thick centred at -0.25 has its top at y 0.
    AddSource({0, -0.25f, 0}, {20, 0.5f, 20});
    AddSource({-2, 1, 0}, {16, 2, 0.5f});  // wall from x = -10 to 6
    AddSource({9, 1, 0}, {2, 2, 0.5f});    // and from 8 to 10
    ASSERT_TRUE(NavMeshSystem::Get().BuildFromScene());

    const auto hit = NavMesh::Raycast({0, 0, -5}, {0, 0, 5});
    EXPECT_TRUE(hit.hit);
    // The wall's face is at z -0.25, but the mesh ends before it to keep room for the agent's
    // body, so the ray stops between -1.0 and -0.5.
    EXPECT_NEAR(hit.position.z, -0.75f, 0.25f);
    const auto path = NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5});
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // The path must bend at x 6 or beyond, which makes it at least twice the root of 6 squared
    // plus 5 squared, about 15.6 m.
    EXPECT_GT(path.GetLength(), 14.0f);
}

// A rotation and scale for the floor slab, with a name that is printed when the case fails.
struct PoseCase
{
    const char* name;
    Vector3 euler;
    Vector3 scale;
};

class NavMeshSourcePose : public NavMeshTest, public ::testing::WithParamInterface<PoseCase>
{};

// The builder tells a surface's front from the winding of its triangles, and a mirroring scale
// reverses that winding. The source has to make up for it, or the mirrored floor would face down
// and carry no mesh.
TEST_P(NavMeshSourcePose, FloorStaysWalkableUnderAnyTurnOrMirror)
{
    NavMeshSource* floor = AddSource({0, 0, 0}, {10, 0.5f, 10});
    floor->GetTransform()->SetRotation(engine::Quaternion::Euler(GetParam().euler));
    floor->GetTransform()->SetLocalScale(GetParam().scale);
    ASSERT_TRUE(NavMeshSystem::Get().BuildFromScene());
    const auto top = NavMesh::SamplePosition({1, 1, 1}, 1.0f);
    ASSERT_TRUE(top.has_value()) << GetParam().name;
    // The slab is centred at y 0 and 0.5 m thick, so its upper face is at 0.25 even when turned
    // upside down.
    EXPECT_NEAR(top->position.y, 0.25f * GetParam().scale.y, 0.15f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(NavMesh, NavMeshSourcePose,
                         ::testing::Values(PoseCase{"plain", {0, 0, 0}, {1, 1, 1}},
                                           PoseCase{"turned", {0, 90, 0}, {1, 1, 1}},
                                           PoseCase{"mirrored", {0, 0, 0}, {-1, 1, 1}},
                                           PoseCase{"upside down", {180, 0, 0}, {1, 1, 1}}));

TEST_F(NavMeshTest, SceneWithoutSourcesUnloadsTheLevel)
{
    // A level is loaded first so that the null world below shows a real unload, not just a failure
    // to build.
    ASSERT_TRUE(NavMeshSystem::Get().LoadLevel(nav_test::WallWithDoor()));
    EXPECT_FALSE(NavMeshSystem::Get().BuildFromScene());
    EXPECT_EQ(NavMeshSystem::Get().GetWorld(), nullptr);
}

TEST_F(NavMeshTest, ReloadingTheSameLevelUsesTheCache)
{
    auto& system = NavMeshSystem::Get();
    ASSERT_TRUE(system.LoadLevel(nav_test::WallWithDoor()));
    ASSERT_TRUE(system.LoadLevel(nav_test::WallWithDoor()));
    // The two calls produce separate but equal geometry, so the cache has to match by content; two
    // loads cost one build.
    EXPECT_EQ(system.GetCache().GetBuildCount(), 1);
}

TEST_F(NavMeshTest, LoadingASceneBuildsItsMeshAndPlacesItsAgents)
{
    // Two arenas side by side in x, so an agent of the second is far from the first one's floor.
    auto arena = [](float x) {
        // The position is captured by value because this function outlives the call that made it
        // and runs later, when the scene loads.
        return [x](engine::Scene&) {
            SceneObject* floor = SceneObject::Create("Floor");
            floor->GetTransform()->SetPosition({x, -0.25f, 0});
            floor->AddComponent<NavMeshSource>()->size = {20, 0.5f, 20};
            SceneObject* body = SceneObject::Create("Zombie");
            body->GetTransform()->SetPosition({x + 2, 0, 2});
            body->AddComponent<engine::NavMeshAgent>();
        };
    };
    engine::SceneRegistry::Register("NavArenaA", 90, arena(0));
    engine::SceneRegistry::Register("NavArenaB", 91, arena(100));
    auto& scenes = GetEngine().GetSceneManager();

    scenes.LoadScene("NavArenaA");
    RunFrames(1);
    ASSERT_NE(NavMeshSystem::Get().GetWorld(), nullptr);
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, 0.5f).has_value());

    scenes.LoadScene("NavArenaB");
    RunFrames(1);
    // The first floor covers x -10 to 10 and the second 90 to 110, so a point found in one arena
    // cannot come from the other.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 0.5f).has_value());
    EXPECT_TRUE(NavMesh::SamplePosition({105, 0, 5}, 0.5f).has_value());
    auto* agent = SceneObject::Find("Zombie")->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(log.HasError("no nav mesh near"));  // it never tried the old arena's mesh

    scenes.LoadScene("NavArenaA");
    RunFrames(1);
    // Three scene loads, two builds.
    EXPECT_EQ(NavMeshSystem::Get().GetCache().GetBuildCount(), 2);  // the first arena came from the cache
    // The registry is static, so the two arenas are taken out again before later tests run.
    engine::SceneRegistry::Clear();
}

}  // namespace
