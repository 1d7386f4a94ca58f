/*
 * Puts a four-wheeled car on flat ground and checks what its wheels report: contact, spring force,
 * pose, spin and the collider underneath. The fixture builds the same ground and car for each
 * test, which then sets torques, steering or obstacles. Frames must run between a change and the
 * reading of its effect, because contacts come out of the simulation and not out of the setters.
 */
#include "engine/physics/WheelCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;
using namespace physics_test;

constexpr float Step = 0.02f;

// A 1200 kg car body on four wheels: 0 front left, 1 front right, 2 and 3 rear.
class WheelColliderTest : public testing_support::EngineFixture
{
protected:
    WheelColliderTest()
    {
        MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
        // The wheels are mounted at the car's own height, so a fully extended tyre ends 1.0 - 0.3
        // - 0.35 = 0.35 above the ground. The car starts in the air and drops onto its springs,
        // which is why the tests let it settle first.
        car = MakeObject("Car", Vector3(0, 1.0f, 0));
        auto* body = car->AddComponent<engine::BoxCollider>();
        body->center = Vector3(0, 0.35f, 0);
        body->size = Vector3(1.8f, 0.5f, 4.0f);
        rigidbody = car->AddComponent<Rigidbody>();
        rigidbody->mass = 1200.0f;
        const std::array<Vector3, 4> corners{Vector3(-0.8f, 0, 1.3f), Vector3(0.8f, 0, 1.3f), Vector3(-0.8f, 0, -1.3f),
                                             Vector3(0.8f, 0, -1.3f)};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            SceneObject* holder = SceneObject::Create("Wheel" + std::to_string(i));
            // Parenting comes before the wheel is added, because a wheel needs a Rigidbody on an
            // object above it. The corner is then set in the car's space.
            holder->GetTransform()->SetParent(car->GetTransform(), false);
            holder->GetTransform()->SetLocalPosition(corners[i]);
            wheels[i] = holder->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }

    void Drive(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
    void Steer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }

    SceneObject* car = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, SettlesOnItsSprings)
{
    RunFor(2.0f, Step);
    for (WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->IsGrounded());
        const auto hit = wheel->GetGroundHit();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->GetSceneObject()->GetName(), "Ground");
        EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
        EXPECT_GT(hit->force, 1000.0f);
        // The wheel's centre sits one radius above the ground.
        EXPECT_NEAR(wheel->GetWorldPose().first.y, wheel->radius, 0.02f);
    }
    EXPECT_LT(rigidbody->GetVelocity().Magnitude(), 0.05f);
    // With the springs fully pressed in, the car's origin would be down at the wheel centres,
    // about 0.35.
    EXPECT_GT(car->GetTransform()->GetPosition().y, 0.4f) << "the body rides on the springs";
}

TEST_F(WheelColliderTest, AcceleratesForwardSteersRightAndBrakes)
{
    RunFor(1.0f, Step);
    Drive(600.0f);
    RunFor(3.0f, Step);
    const Vector3 velocity = rigidbody->GetVelocity();
    // Two driven wheels push with about 1200 / 0.35 = 3400 N, or 2.9 m/s² for 1200 kg. That could
    // reach over 8 m/s in 3 s, so the bound leaves room for slip and losses.
    EXPECT_GT(velocity.z, 3.0f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.2f);
    EXPECT_GT(wheels[2]->GetRpm(), 60.0f);
    EXPECT_GT(wheels[0]->GetRpm(), 60.0f) << "undriven wheels roll too";

    // The motor torque is still set, so the car keeps rolling and the steered wheels can turn it.
    Steer(20.0f);
    RunFor(2.0f, Step);
    const Vector3 forward = car->GetTransform()->GetForward();
    EXPECT_GT(forward.x, 0.2f) << "turned toward +X, to the right";
    // The front wheel shows its steering in its pose (its axle, which spinning leaves alone).
    const Vector3 axle = wheels[0]->GetWorldPose().second * Vector3::Right();
    EXPECT_NEAR(Vector3::SignedAngle(car->GetTransform()->GetRight(), axle, Vector3::Up()), 20.0f, 2.0f);

    Steer(0.0f);
    Drive(0.0f);
    for (WheelCollider* wheel : wheels)
        wheel->brakeTorque = 3000.0f;
    RunFor(3.0f, Step);
    EXPECT_LT(rigidbody->GetVelocity().Magnitude(), 0.3f);
}

TEST_F(WheelColliderTest, AWheelRollsOverWhatItIgnores)
{
    engine::BoxCollider* plank = MakeBox("Plank", Vector3(-0.8f, 0.1f, 1.3f), Vector3(0.6f, 0.2f, 0.6f));
    RunFor(1.0f, Step);
    ASSERT_TRUE(wheels[0]->GetGroundHit());
    EXPECT_EQ(wheels[0]->GetGroundHit()->collider, plank);
    EXPECT_NEAR(wheels[0]->GetGroundHit()->point.y, 0.2f, 0.01f);

    // The wheel is resting on the plank when the pair is ignored, so the contact it already has
    // must give way to the ground below.
    engine::Physics::IgnoreCollision(*wheels[0], *plank);
    RunFor(0.5f, Step);
    ASSERT_TRUE(wheels[0]->GetGroundHit());
    EXPECT_EQ(wheels[0]->GetGroundHit()->collider->GetSceneObject()->GetName(), "Ground");
    EXPECT_EQ(wheels[1]->GetGroundHit()->collider->GetSceneObject()->GetName(), "Ground");

    // A loose body the wheel ignores is passed over too.
    auto* crate = MakeBox("Crate", Vector3(0.8f, 0.15f, -1.3f), Vector3(0.5f, 0.3f, 0.5f));
    AddBody(crate, 5.0f);
    // Set before a frame runs with the crate in place, so the wheel has no earlier contact with
    // it.
    engine::Physics::IgnoreCollision(*wheels[3], *crate);
    RunFor(0.5f, Step);
    ASSERT_TRUE(wheels[3]->GetGroundHit());
    EXPECT_EQ(wheels[3]->GetGroundHit()->collider->GetSceneObject()->GetName(), "Ground");
}

TEST_F(WheelColliderTest, AWheelFindsAKinematicBodyMovedUnderItThatStep)
{
    engine::BoxCollider* lift = MakeBox("Lift", Vector3(30, 0.1f, 30), Vector3(0.6f, 0.2f, 0.6f));
    AddBody(lift)->isKinematic = true;
    RunFor(1.0f, Step);
    ASSERT_TRUE(wheels[0]->GetGroundHit());
    EXPECT_EQ(wheels[0]->GetGroundHit()->collider->GetSceneObject()->GetName(), "Ground");

    lift->GetTransform()->SetPosition(Vector3(-0.8f, 0.1f, 1.3f));
    // One frame is all it gets: the wheel has to meet the collider at its new place in that step,
    // not one step late.
    RunFrames(1, Step);
    ASSERT_TRUE(wheels[0]->GetGroundHit());
    EXPECT_EQ(wheels[0]->GetGroundHit()->collider, lift);
    EXPECT_NEAR(wheels[0]->GetGroundHit()->point.y, 0.2f, 0.01f);
}

TEST_F(WheelColliderTest, WheelWithoutABodyLogsAndDoesNothing)
{
    SceneObject* loose = MakeObject("Loose", Vector3(5, 1, 0));
    WheelCollider* wheel = loose->AddComponent<WheelCollider>();
    RunFrames(2, Step);
    EXPECT_TRUE(log.HasError("has no Rigidbody above it"));
    EXPECT_FALSE(wheel->IsGrounded());
}

}  // namespace
