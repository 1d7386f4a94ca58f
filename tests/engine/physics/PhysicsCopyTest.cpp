/*
 * Copies objects that carry physics components and checks that each copy has a collider and body
 * of its own in the physics world. Settings such as mass, drag and centre come across, while
 * velocity does not. Each test sets up the original, instantiates it elsewhere, runs frames and
 * then compares the two.
 */
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Physics;
using engine::Vector3;
using physics_test::AddBody;
using physics_test::MakeBox;
using physics_test::MakeFloor;

namespace {
class PhysicsCopyTest : public testing_support::EngineFixture
{};
}  // namespace

TEST_F(PhysicsCopyTest, ACopiedColliderStandsInTheWorldWhereItsCopyIs)
{
    engine::BoxCollider* crate = MakeBox("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1));
    crate->center = Vector3(0, 0.5f, 0);
    auto* copy = engine::Instantiate(crate->GetSceneObject(), Vector3(3, 0, 5), engine::Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(copied->center, Vector3(0, 0.5f, 0));
    RunFrames(1);
    // The raised centre puts the box at y = 0 to 1, so a ray at 0.5 meets its middle.
    const auto atCopy = Physics::Raycast(Vector3(3, 0.5f, 0), Vector3::Forward(), 20);
    ASSERT_TRUE(atCopy);
    EXPECT_EQ(atCopy->collider.Get(), copied);
    const auto atOriginal = Physics::Raycast(Vector3(0, 0.5f, 0), Vector3::Forward(), 20);
    ASSERT_TRUE(atOriginal);
    EXPECT_EQ(atOriginal->collider.Get(), crate);
    engine::Destroy(crate->GetSceneObject());
    RunFrames(1);
    // The copy's collider must outlive the original; a shape shared between them would vanish
    // here.
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 0.5f, 0), Vector3::Forward(), 20));
}

TEST_F(PhysicsCopyTest, ACopiedBodyFallsOnItsOwnFromRest)
{
    MakeFloor();
    engine::BoxCollider* crate = MakeBox("Crate", Vector3(0, 5, 0), Vector3(1, 1, 1));
    engine::Rigidbody* body = AddBody(crate, 3.0f);
    body->drag = 0.5f;
    RunFor(0.3f);
    // The original must already be falling, or the zero velocity checked on the copy would prove
    // nothing.
    ASSERT_LT(body->GetVelocity().y, -1.0f);
    auto* copy = engine::Instantiate(crate->GetSceneObject(), Vector3(5, 5, 0), engine::Quaternion::Identity());
    auto* copiedBody = copy->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(copiedBody->mass, 3.0f);
    EXPECT_FLOAT_EQ(copiedBody->drag, 0.5f);
    EXPECT_EQ(copiedBody->GetVelocity(), Vector3::Zero());
    RunFor(3.0f);
    // A 1 m crate at rest has its centre at 0.5, and the unchanged x values show that neither body
    // disturbed the other.
    EXPECT_NEAR(copy->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(copy->GetTransform()->GetPosition().x, 5.0f, 0.05f);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 0.0f, 0.05f);
}
