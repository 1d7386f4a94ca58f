/*
 * Drives a character controller against steps, walls, ramps and moving bodies, then checks where
 * it ends up, whether it is grounded and what it touched. A typical test builds its obstacles,
 * makes a player, sets the walker's speed and runs frames. The walker calls SimpleMove in each
 * Update even at zero speed, which is what lets a player fall and settle. Tests about motion from
 * rest therefore run a short settling time first.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::Quaternion;
using engine::Vector3;
using namespace physics_test;

// Walks its controller at a fixed speed every frame, as the player's camera control does.
class Walker : public engine::Behaviour
{
public:
    // Metres per second; a test may change it between runs and the next Update picks it up.
    Vector3 speed;
    // Names of the colliders touched, one entry per callback, so a wall leaned on for many frames
    // appears many times.
    std::vector<std::string> hits;
    int groundedFrames = 0;
    int airborneFrames = 0;

protected:
    void Update() override
    {
        auto* controller = GetComponent<CharacterController>();
        // SimpleMove returns whether the controller is grounded, so each frame lands in exactly
        // one of the two tallies.
        if (controller->SimpleMove(speed))
            ++groundedFrames;
        else
            ++airborneFrames;
    }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override
    {
        hits.push_back(hit.collider->GetSceneObject()->GetName());
    }
};

class CharacterControllerTest : public testing_support::EngineFixture
{
protected:
    CharacterControllerTest() { MakeFloor(); }

    // A 2 m tall, 0.5 m wide capsule standing on the floor at (x, z).
    CharacterController* MakePlayer(Vector3 at = Vector3(0, 1.1f, 0))
    {
        SceneObject* player = MakeObject("Player", at);
        // The trigger test counts only colliders with this tag.
        player->SetTag("Player");
        auto* controller = player->AddComponent<CharacterController>();
        // Remembers the walker of the latest player; it stays null in a test that does not call
        // MakePlayer.
        walker = player->AddComponent<Walker>();
        return controller;
    }

    Vector3 PositionOf(const CharacterController* controller) const
    {
        return controller->GetTransform()->GetPosition();
    }

    Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, SimpleMoveFallsAndLandsOnTheFloor)
{
    // The feet start 3 m up, a fall of about 0.8 s, so the later two seconds leave ample time to
    // land.
    CharacterController* controller = MakePlayer(Vector3(0, 4, 0));
    RunFrames(10);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_LT(controller->GetVelocity().y, -1.0f);
    RunFor(2.0f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_TRUE(HasFlag(controller->GetCollisionFlags(), CollisionFlags::Below));
    // Standing with the skin width between the capsule and the floor.
    EXPECT_NEAR(PositionOf(controller).y, 1.0f + controller->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, WalksUpAStepLowerThanTheStepOffset)
{
    MakeBox("Step", Vector3(0, 0.1f, 5), Vector3(4, 0.2f, 6));  // top at 0.2, from z = 2
    CharacterController* controller = MakePlayer();
    walker->speed = Vector3(0, 0, 3);
    RunFor(2.0f);
    // Unhindered, 3 m/s for 2 s covers 6 m, while a blocked capsule would stop near z = 1.5.
    EXPECT_GT(PositionOf(controller).z, 4.0f);
    EXPECT_NEAR(PositionOf(controller).y, 1.2f + controller->skinWidth, 0.03f);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, StopsAtAStepHigherThanTheStepOffset)
{
    MakeBox("Ledge", Vector3(0, 0.3f, 5), Vector3(4, 0.6f, 6));  // top at 0.6
    CharacterController* controller = MakePlayer();
    walker->speed = Vector3(0, 0, 3);
    RunFor(2.0f);
    // The ledge's face is at z = 2 and the capsule's radius is 0.5, so its centre cannot pass 1.5.
    EXPECT_LT(PositionOf(controller).z, 2.0f - 0.5f + 0.01f);
    EXPECT_NEAR(PositionOf(controller).y, 1.0f + controller->skinWidth, 0.03f);
    EXPECT_NE(std::find(walker->hits.begin(), walker->hits.end(), "Ledge"), walker->hits.end());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle)
{
    MakeBox("Wall", Vector3(0, 1.5f, 2.05f), Vector3(20, 3, 0.1f));  // face at z = 2
    CharacterController* controller = MakePlayer();
    walker->speed = Vector3(2, 0, 2);
    RunFor(2.0f);
    const Vector3 p = PositionOf(controller);
    EXPECT_LT(p.z, 2.0f - 0.5f);
    EXPECT_GT(p.z, 2.0f - 0.5f - 0.1f) << "held against the wall";
    // Free travel along x would be 2 m/s * 2 s = 4 m, so little of the sideways speed may be lost
    // to the wall.
    EXPECT_GT(p.x, 3.5f) << "kept sliding along it";
    EXPECT_TRUE(HasFlag(controller->GetCollisionFlags(), CollisionFlags::Sides));
    EXPECT_NE(std::find(walker->hits.begin(), walker->hits.end(), "Wall"), walker->hits.end());
}

TEST_F(CharacterControllerTest, StaysGroundedWalkingUpAndDownAWalkableSlope)
{
    // A 25 degree ramp rising toward +Z, its lower edge buried at z = 0.
    engine::BoxCollider* ramp = MakeBox("Ramp", Vector3(0, 0, 0), Vector3(6, 0.2f, 20));
    ramp->GetTransform()->SetRotation(Quaternion::Euler(-25, 0, 0));
    // The centre moves 8.5 m forward and 8.5 * tan(25) = 3.96 m up, less half the ramp's
    // thickness, so the top surface meets the floor close to z = 0 and leaves no lip to step over.
    ramp->GetTransform()->SetPosition(Vector3(0, -0.1f, 8.5f) +
                                      Vector3(0, 8.5f * std::tan(25 * engine::Mathf::Deg2Rad), 0));
    CharacterController* controller = MakePlayer(Vector3(0, 1.1f, -2));
    walker->speed = Vector3(0, 0, 2.5f);
    RunFor(0.5f);
    // Drops the frames spent falling from the spawn height, which would count as airborne.
    walker->groundedFrames = walker->airborneFrames = 0;
    RunFor(3.0f);
    EXPECT_GT(PositionOf(controller).y, 2.5f) << "climbed";
    EXPECT_EQ(walker->airborneFrames, 0);
    // At 4 m/s the ground falls away by about 1.9 m each second, and the controller has to follow
    // it down without losing contact.
    walker->speed = Vector3(0, 0, -4.0f);
    RunFor(1.5f);
    EXPECT_EQ(walker->airborneFrames, 0) << "walking down keeps contact";
}

TEST_F(CharacterControllerTest, CannotClimbASlopeSteeperThanTheLimit)
{
    engine::BoxCollider* ramp = MakeBox("Cliff", Vector3(0, 0, 6), Vector3(6, 0.2f, 12));
    ramp->GetTransform()->SetRotation(Quaternion::Euler(-60, 0, 0));
    CharacterController* controller = MakePlayer(Vector3(0, 1.1f, -2));
    walker->speed = Vector3(0, 0, 3);
    RunFor(3.0f);
    // Standing on the floor puts the centre near 1.1, so this allows half a metre of rise at the
    // foot of the slope but no climb.
    EXPECT_LT(PositionOf(controller).y, 1.6f);
}

// The parameter is the frame time in seconds, passed to RunFor, so each case covers the same
// simulated time in larger or smaller moves.
class FrameTimeTest : public CharacterControllerTest, public ::testing::WithParamInterface<float>
{};

TEST_P(FrameTimeTest, CannotWalkThroughAThinWall)
{
    MakeBox("Wall", Vector3(0, 1.5f, 3), Vector3(30, 3, 0.05f));
    CharacterController* controller = MakePlayer();
    walker->speed = Vector3(0, 0, 12);  // 1.2 m per frame at 0.1 s
    RunFor(2.0f, GetParam());
    // At 0.1 s one move is 24 times the wall's 0.05 m thickness, so testing only the end position
    // of a move would miss the wall.
    EXPECT_LT(PositionOf(controller).z, 3.0f - 0.5f);
    EXPECT_TRUE(controller->IsGrounded());
    // And back out through a corner into the other wall direction: still held.
    walker->speed = Vector3(8, 0, 8);
    RunFor(1.0f, GetParam());
    EXPECT_LT(PositionOf(controller).z, 3.0f - 0.5f);
}

TEST_P(FrameTimeTest, FallingDoesNotPassThroughAThinFloor)
{
    MakeBox("Deck", Vector3(0, 5, 0), Vector3(10, 0.05f, 10));  // top at 5.025
    CharacterController* controller = MakePlayer(Vector3(0, 20, 0));
    // The feet fall about 14 m and arrive at some 16 m/s, which at 0.1 s a frame is far more than
    // the deck's thickness.
    RunFor(3.0f, GetParam());
    EXPECT_NEAR(PositionOf(controller).y, 5.025f + 1.0f + controller->skinWidth, 0.03f);
    EXPECT_TRUE(controller->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Physics, FrameTimeTest, ::testing::Values(1.0f / 120, 1.0f / 60, 0.02f, 0.05f, 0.1f));

TEST_F(CharacterControllerTest, RigidBodiesDoNotPushIt)
{
    CharacterController* controller = MakePlayer();
    // Settles the player first, so that its drop from the spawn height is not taken for a push.
    RunFor(0.5f);
    const Vector3 before = PositionOf(controller);
    engine::BoxCollider* crate = MakeBox("Crate", Vector3(-3, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    engine::Rigidbody* body = AddBody(crate, 50.0f);
    body->useGravity = false;
    body->SetVelocity(Vector3(10, 0, 0));
    RunFor(1.0f);
    EXPECT_NEAR((PositionOf(controller) - before).Magnitude(), 0.0f, 1e-3f);
    EXPECT_LT(crate->GetTransform()->GetPosition().x, 0.0f) << "the crate bounced off";
}

TEST_F(CharacterControllerTest, GroundRayFromItsOwnCentreSkipsItsCapsule)
{
    CharacterController* controller = MakePlayer();
    RunFor(0.5f);
    // The centre stands a little over 1 m above the floor, so 1.2 m is enough to reach it. The ray
    // starts inside the player's own capsule, which must not be the hit.
    const auto hit = engine::Physics::Raycast(PositionOf(controller), Vector3::Down(), 1.2f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject()->GetName(), "Floor");
}

TEST_F(CharacterControllerTest, RaysMeetTheCapsuleWhereItsCentrePutsIt)
{
    // A rig whose object stands at its feet, with the capsule raised to its middle.
    SceneObject* rig = MakeObject("Rig", Vector3(0, 0.1f, 5));
    auto* controller = rig->AddComponent<CharacterController>();
    controller->height = 1.8f;
    controller->radius = 0.35f;
    // Half the height of 1.8, so the capsule spans y = 0.1 to 1.9 with the object's position at
    // its base.
    controller->center = Vector3(0, 0.9f, 0);
    RunFrames(2);
    // One ray each for the lower cap, the straight middle and the upper cap.
    for (const float height : {0.3f, 1.0f, 1.7f}) {
        const auto hit = engine::Physics::Raycast(Vector3(0, height, -5), Vector3::Forward(), 20.0f);
        ASSERT_TRUE(hit) << "at " << height << " m";
        EXPECT_EQ(hit->collider->GetSceneObject()->GetName(), "Rig");
    }
    const auto side = engine::Physics::Raycast(Vector3(0, 1.0f, -5), Vector3::Forward(), 20.0f);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.z, 5.0f - 0.35f, 0.01f);
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 2.1f, -5), Vector3::Forward(), 20.0f)) << "above its head";
}

TEST_F(CharacterControllerTest, TriggerVolumesHearTheController)
{
    struct Counter : engine::Behaviour
    {
        int enters = 0;
        void OnTriggerEnter(engine::Collider& other) override
        {
            if (other.CompareTag("Player")) ++enters;
        }
    };
    SceneObject* pickup = MakeBox("Pickup", Vector3(0, 1, 3), Vector3(1, 2, 1), 0, true)->GetSceneObject();
    auto* counter = pickup->AddComponent<Counter>();
    MakePlayer();
    walker->speed = Vector3(0, 0, 3);
    // The walk covers about 6 m and crosses the volume from z = 2.5 to 3.5 completely; the enter
    // must come once, not once per frame.
    RunFor(2.0f);
    EXPECT_EQ(counter->enters, 1);
}

TEST_F(CharacterControllerTest, MoveReportsAboveWhenItRisesIntoACeiling)
{
    MakeBox("Ceiling", Vector3(0, 2.6f, 0), Vector3(4, 0.2f, 4));  // underside at 2.5
    CharacterController* controller = MakePlayer();
    walker->speed = Vector3::Zero();
    RunFor(0.2f);
    // The head is just above y = 2 and the ceiling at 2.5, so less than half of the 1 m rise is
    // free.
    const CollisionFlags flags = controller->Move(Vector3(0, 1, 0));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_LT(PositionOf(controller).y, 1.5f);
}

}  // namespace
