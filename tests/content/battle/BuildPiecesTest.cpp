/*
 * Raises a shield and then a stair on one small nav mesh and probes the mesh before, during and
 * after each piece stands. A ray tells whether the straight way is cut, and a path length tells
 * whether walkers are led round the piece. Both pieces share the floor and the builder, so the
 * first must be gone before the second is raised.
 */
#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/BuildBehaviour.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::NavMesh;
using engine::Vector3;

// An open floor with its nav mesh, and a builder at the origin facing +z: what it raises 2 m ahead stands across
// the straight way from 1 m to 4 m ahead.
class BuildPieces : public testing_support::EngineFixture
{
protected:
    BuildPieces()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        auto* floor = engine::SceneObject::Create("Floor");
        // The floor is 0.5 thick and centred at -0.25, which puts its top at y = 0, the height of
        // the probes below.
        floor->GetTransform()->SetPosition({0.0f, -0.25f, 0.0f});
        floor->AddComponent<engine::NavMeshSource>()->size = {30.0f, 0.5f, 30.0f};
        floor->AddComponent<engine::BoxCollider>()->size = {30.0f, 0.5f, 30.0f};
        EXPECT_TRUE(engine::NavMeshSystem::Get().BuildFromScene());
        builder = engine::SceneObject::Create("Builder");
        RunFrames(2);
    }
    ~BuildPieces() override { engine::SceneRegistry::Clear(); }

    static bool WayBlocked() { return NavMesh::Raycast({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 4.0f}).hit; }
    // The ends lie outside the blocked stretch, at 0.5 and 4.5, so an open way measures about 4 m
    // and a longer result means a detour.
    static float Detour() { return NavMesh::CalculatePath({0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 4.5f}).GetLength(); }

    engine::SceneObject* builder = nullptr;
};

TEST_F(BuildPieces, AStairOrShieldBlocksTheWayWhileItStandsAndFreesItWhenItHasSunk)
{
    struct Case
    {
        const char* path;
        float rayLength;
        game::SkillTypeEnum skill;
        float standSeconds;  // the skill row's duration
    };
    for (const Case c : {Case{game::BuildBehaviour::ShieldPath, 3.0f, game::SkillTypeEnum::Shield, 12.0f},
                         Case{game::BuildBehaviour::StairPath, 4.0f, game::SkillTypeEnum::Platform, 10.0f}}) {
        ASSERT_FALSE(WayBlocked()) << c.path;
        const float open = Detour();
        ASSERT_TRUE(game::BuildBehaviour::Raise(*builder->GetTransform(), c.path, c.rayLength, c.skill)) << c.path;
        RunFor(1.0f);
        EXPECT_TRUE(WayBlocked()) << c.path;
        EXPECT_GT(Detour(), open + 0.5f) << c.path << " is walked round";
        // With the second already run, the shield is checked 1 + 12 + 2.5 = 15.5 s after it was
        // raised; the 2.5 s leave time for sinking.
        RunFor(c.standSeconds + 2.5f);
        EXPECT_FALSE(WayBlocked()) << c.path << " has sunk and is gone";
    }
}

}  // namespace
