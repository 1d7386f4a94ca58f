/*
 * Rams a plank fence with plain box bodies and with the content's car, and checks when it breaks
 * and what becomes of its pieces. The planks start out different: one is plain, one has a body and
 * one has a hull, so the tests can tell what the break adds from what it keeps. A break removes
 * the fence's own box and turns the planks into loose bodies, and ten seconds later they lose both
 * body and hull.
 */
#include "game/combat/scenery/DamageItem.h"
#include "content/ContentRegistry.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float Frame = 0.02f;

// A fence of three planks across the z axis, 2 m ahead of the origin, on a wide floor.
class DamageItemTest : public testing_support::EngineFixture
{
protected:
    DamageItemTest()
    {
        SceneObject* floor = SceneObject::Create("Floor");
        floor->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
        fence = SceneObject::Create("Fence");
        fence->GetTransform()->SetPosition({0.0f, 0.0f, 4.0f});
        auto* box = fence->AddComponent<engine::BoxCollider>();
        // This one box stands for the whole fence until it breaks. It is 3 m wide and covers the
        // planks, which reach from −1.45 to 1.45.
        box->center = {0.0f, 0.6f, 0.0f};
        box->size = {3.0f, 1.2f, 0.3f};
        for (int i = 0; i < 3; ++i) {
            SceneObject* plank = engine::CreatePrimitive(engine::PrimitiveType::Cube);
            plank->SetName("Plank" + std::to_string(i));
            // Parented first, because the position and scale that follow are local to the fence.
            plank->GetTransform()->SetParent(fence->GetTransform(), false);
            plank->GetTransform()->SetLocalPosition({-1.0f + float(i), 0.6f, 0.0f});
            plank->GetTransform()->SetLocalScale({0.9f, 1.2f, 0.2f});
            planks.push_back(plank);
        }
        // One plank was a body already, another had its own hull.
        planks[1]->AddComponent<engine::Rigidbody>()->mass = 7.0f;
        // Kinematic, so the plank doesn't fall out of the fence before the break.
        planks[1]->GetComponent<engine::Rigidbody>()->isKinematic = true;
        auto* own = planks[2]->AddComponent<engine::MeshCollider>();
        own->convex = true;
        // Added last, so the component finds a finished fence with the extra body and hull already
        // in place.
        item = fence->AddComponent<game::DamageItem>();
    }

    // A bare box body tagged "Car" flying at the fence at a set speed.
    SceneObject* Ram(float speed, const std::string& tag = "Car")
    {
        SceneObject* ram = SceneObject::Create("Ram");
        ram->SetTag(tag);
        // The ram's front face is at z = 1.5 and the fence's at 3.85, a gap of 2.35 m. At 29 m/s
        // that takes about 0.08 s, well within the 0.3 s the tests run.
        ram->GetTransform()->SetPosition({0.0f, 0.6f, 1.0f});
        ram->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
        auto* body = ram->AddComponent<engine::Rigidbody>();
        // Without gravity the ram keeps its height and doesn't scrape along the floor, so it
        // arrives at the speed it was given.
        body->useGravity = false;
        body->mass = 1000.0f;
        body->SetVelocity({0.0f, 0.0f, speed});
        return ram;
    }

    SceneObject* fence = nullptr;
    std::vector<SceneObject*> planks;
    game::DamageItem* item = nullptr;
};

struct RamCase
{
    float speed;
    const char* tag;
    bool breaks;
};

class DamageItemRamTest : public DamageItemTest, public ::testing::WithParamInterface<RamCase>
{};

TEST_P(DamageItemRamTest, BreaksOnlyUnderACarFastEnough)
{
    Ram(GetParam().speed, GetParam().tag);
    RunFor(0.3f, Frame);
    // A break shows in three places that must agree: the flag, the fence's missing box and a body
    // on plank 0, which started without one.
    EXPECT_EQ(item->IsBroken(), GetParam().breaks);
    EXPECT_EQ(fence->GetComponent<engine::BoxCollider>() == nullptr, GetParam().breaks);
    EXPECT_EQ(planks[0]->GetComponent<engine::Rigidbody>() != nullptr, GetParam().breaks);
}

// The limit lies above 29 and includes 30. The last row is fast enough but has another tag, so
// speed alone doesn't break the fence.
INSTANTIATE_TEST_SUITE_P(DamageItem, DamageItemRamTest,
                         ::testing::Values(RamCase{29.0f, "Car", false}, RamCase{30.0f, "Car", true},
                                           RamCase{45.0f, "Player", false}));

TEST_F(DamageItemTest, BreakLoosensEveryPieceWithItsOwnHullAndKeepsWhatWasThere)
{
    SceneObject* ram = Ram(35.0f);
    RunFor(0.3f, Frame);
    ASSERT_TRUE(item->IsBroken());
    auto* carBox = ram->GetComponent<engine::BoxCollider>();
    auto* loose = planks[0]->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(loose);
    // Plank 0 had no body, so this mass comes from the break; plank 1 keeps its 7.
    EXPECT_EQ(loose->mass, 100.0f);
    EXPECT_EQ(loose->collisionDetectionMode, engine::CollisionDetectionMode::Continuous);
    auto* hull = planks[0]->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(hull && hull->sharedMesh);
    EXPECT_TRUE(hull->convex);
    // The new hull and the box that rammed it ignore each other, so the debris doesn't hold up the
    // car.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*hull, *carBox));
    EXPECT_EQ(planks[1]->GetComponent<engine::Rigidbody>()->mass, 7.0f) << "its own body stays";
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*planks[2]->GetComponent<engine::MeshCollider>(), *carBox))
        << "a hull it had before gets no exclusions";
    EXPECT_FALSE(fence->GetComponent<engine::Rigidbody>()) << "the object itself stays put";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DamageItemTest, PiecesLoseEveryBodyAndHullTenSecondsAfterTheBreak)
{
    Ram(35.0f);
    RunFor(0.3f, Frame);
    ASSERT_TRUE(item->IsBroken());
    // Impact comes within the first 0.1 s, so at 9.8 s the pieces are still just short of ten
    // seconds loose, and at 10.3 s they are past it.
    RunFor(9.5f, Frame);
    EXPECT_TRUE(planks[0]->GetComponent<engine::Rigidbody>()) << "still loose before the release";
    RunFor(0.5f, Frame);
    for (SceneObject* plank : planks) {
        // Checked on all three planks: the release also takes the body and the hull that two of
        // them had before the break.
        EXPECT_FALSE(plank->GetComponent<engine::Rigidbody>()) << plank->GetName();
        EXPECT_FALSE(plank->GetComponent<engine::MeshCollider>()) << plank->GetName();
    }
}

TEST_F(DamageItemTest, TheCarsWheelsNeverTouchThePiecesAndItsBodyOnlyWhenAsked)
{
    content::RegisterContent();
    // Turns off the exclusion for the car's body only; the wheels must still be excluded.
    item->ignoreCarCollision = false;
    SceneObject* car = engine::Instantiate(content::CarPath, nullptr);
    car->GetTransform()->SetPosition({0.0f, 0.0f, -6.0f});
    RunFor(0.5f, Frame);
    // Set after the car has settled, and above the 30 that a break needs. The 10 m to the fence
    // then take about 0.3 s.
    car->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 36.0f});
    ASSERT_TRUE(RunUntil([&] { return item->IsBroken(); }, 100, Frame));
    auto* hull = planks[0]->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(hull);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*hull, *car->GetComponent<engine::BoxCollider>()));
    const auto wheels = car->GetComponentsInChildren<engine::WheelCollider>();
    // Without this count the loop below would pass on a car with no wheels.
    ASSERT_EQ(wheels.size(), 4u);
    for (engine::WheelCollider* wheel : wheels)
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*hull, *wheel));
}

}  // namespace
