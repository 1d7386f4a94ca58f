/*
 * Drives rigid bodies through steps of 0.02 s and checks positions and velocities against values
 * worked out by hand. Forces and kinematic moves take effect at the next step, so the usual order
 * is to ask for something, run a frame and then read the result. The parameterized suites near the
 * end leave a body quiet for ten frames and then assign a field of it or of its collider, and the
 * very next step has to use the new value.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using namespace physics_test;

// The expected values count one simulation step for each frame of this length.
constexpr float Step = 0.02f;

class RigidbodyTest : public testing_support::EngineFixture
{};

TEST_F(RigidbodyTest, GrenadeFallsBouncesAndRests)
{
    MakeFloor();
    engine::SphereCollider* grenade = MakeSphere("Grenade", Vector3(0, 3, 0), 0.1f);
    grenade->material.bounciness = 0.8f;
    Rigidbody* body = AddBody(grenade, 0.4f);

    float lowest = 3.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        const float before = body->GetVelocity().y;
        RunFrames(1, Step);
        lowest = std::min(lowest, grenade->GetTransform()->GetPosition().y);
        // Counts as a bounce only if one step turns a fall faster than 1 m/s into a rise faster
        // than 1 m/s, so small movements at rest do not qualify.
        if (before < -1.0f && body->GetVelocity().y > 1.0f) bounced = true;
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(lowest, 0.0f) << "never sinks into the floor";
    RunFor(3.0f, Step);
    // At rest the centre lies one radius above the floor.
    EXPECT_NEAR(grenade->GetTransform()->GetPosition().y, 0.1f, 0.02f);
    EXPECT_LT(body->GetVelocity().Magnitude(), 0.05f);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce(Vector3(0, 10, 0), ForceMode::VelocityChange);
    RunFrames(1, Step);
    EXPECT_FALSE(body->IsSleeping()) << "a push wakes it";
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall)
{
    // The wall fills z 4.95 to 5.05. At 3 m per step, a body tested only at its step positions
    // would go from z 3 to z 6 without ever overlapping it.
    MakeBox("Wall", Vector3(0, 0, 5), Vector3(4, 4, 0.1f));
    Rigidbody* body = AddBody(MakeSphere("Shell", Vector3::Zero(), 0.1f));
    body->useGravity = false;
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    body->SetVelocity(Vector3(0, 0, 150));  // 3 m per step
    RunFrames(10, Step);
    EXPECT_LT(body->GetTransform()->GetPosition().z, 5.0f);
}

TEST_F(RigidbodyTest, BodiesAddedAndDestroyedAtRunTimeTakeAndReleaseTheirColliders)
{
    MakeFloor();
    engine::BoxCollider* piece = MakeBox("Piece", Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 0.5f));
    RunFrames(5, Step);
    EXPECT_EQ(piece->GetAttachedRigidbody(), nullptr);
    Rigidbody* body = AddBody(piece, 100.0f);
    // The collider must know its body at once, before any step has run.
    EXPECT_EQ(piece->GetAttachedRigidbody(), body);
    RunFor(1.0f, Step);
    EXPECT_NEAR(piece->GetTransform()->GetPosition().y, 0.25f, 0.02f) << "fell to the floor";
    // Only the body is destroyed; the box and its object live on and have to become static again.
    engine::Destroy(body);
    RunFrames(1, Step);
    piece->GetTransform()->SetPosition(Vector3(0, 3, 0));
    // A body still attached would drop about 0.5 * 9.81 * 0.5² = 1.2 m in this time.
    RunFor(0.5f, Step);
    EXPECT_NEAR(piece->GetTransform()->GetPosition().y, 3.0f, 1e-4f) << "static again";
    EXPECT_EQ(piece->GetAttachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, FallsUnderGravityOnlyWhileTimeRuns)
{
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3(0, 10, 0), 0.5f));
    // 50 steps of 0.02 s make one second, so the speed is g itself.
    RunFrames(50, Step);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 0.05f);
    const float y = body->GetTransform()->GetPosition().y;
    // An integrator that updates the velocity before the position falls a little further than the
    // formula: 9.81 * 0.02² * (1 + ... + 50) = 5.00 instead of 4.905. The tolerance covers this
    // difference.
    EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.15f);

    engine::Time::SetTimeScale(0.0f);
    // Frames still run, but no simulated time passes, so the height must not change.
    RunFrames(20, Step);
    EXPECT_FLOAT_EQ(body->GetTransform()->GetPosition().y, y);

    engine::Time::SetTimeScale(1.0f);
    body->useGravity = false;
    body->SetVelocity(Vector3::Zero());
    RunFrames(10, Step);
    EXPECT_NEAR(body->GetTransform()->GetPosition().y, y, 1e-4f);
}

struct ForceCase
{
    ForceMode mode;
    Vector3 amount;
    Vector3 velocityAfterOneStep;  // mass 2, no gravity, 0.02 s step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase>
{};

TEST_P(ForceModeTest, ChangesVelocityByTheModesRule)
{
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3::Zero(), 0.5f), 2.0f);
    body->useGravity = false;
    // One step comes first, so the force meets a body that has already been simulated.
    RunFrames(1, Step);
    body->AddForce(GetParam().amount, GetParam().mode);
    EXPECT_EQ(body->GetVelocity(), Vector3::Zero()) << "forces act at the next step";
    RunFrames(1, Step);
    const Vector3 v = body->GetVelocity();
    const Vector3 expected = GetParam().velocityAfterOneStep;
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

// Force is divided by the mass and acts for one step: 100 * 0.02 / 2 = 1. Acceleration leaves out
// the mass: 50 * 0.02 = 1. Impulse leaves out the time: 4 / 2 = 2. VelocityChange leaves out both,
// so 3 stays 3.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, Vector3(100, 0, 0), Vector3(1, 0, 0)},
                                           ForceCase{ForceMode::Acceleration, Vector3(0, 50, 0), Vector3(0, 1, 0)},
                                           ForceCase{ForceMode::Impulse, Vector3(0, 0, 4), Vector3(0, 0, 2)},
                                           ForceCase{ForceMode::VelocityChange, Vector3(3, 0, 0), Vector3(3, 0, 0)}));

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoSpinsTheBody)
{
    Rigidbody* body = AddBody(MakeBox("Crate", Vector3::Zero(), Vector3(1, 1, 1)));
    body->useGravity = false;
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    RunFrames(1, Step);
    // With a mass of 1, the impulse of 1 gives 1 m/s wherever it acts. For the spin only the
    // direction is checked, because its size depends on the crate's inertia.
    EXPECT_NEAR(body->GetVelocity().z, 1.0f, 1e-4f);
    // r × F = (1,0,0) × (0,0,1) = (0,-1,0): a spin about -Y.
    EXPECT_LT(body->GetAngularVelocity().y, -0.1f);
    EXPECT_NEAR(body->GetAngularVelocity().x, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyPerSecond)
{
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3::Zero(), 0.5f));
    body->useGravity = false;
    body->drag = 5.0f;
    body->SetVelocity(Vector3(10, 0, 0));
    RunFrames(1, Step);
    // Drag acts as a linear factor for each step: 10 * (1 - 5 * 0.02) = 9. An exponential decay
    // would give 10 * exp(-0.1) = 9.05, which the tolerance rules out.
    EXPECT_NEAR(body->GetVelocity().x, 10.0f * (1.0f - 5.0f * Step), 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes)
{
    Rigidbody* body = AddBody(MakeBox("Crate", Vector3(0, 5, 0), Vector3(1, 1, 1)));
    // Gravity stays on and the body is given a spin, so both frozen parts have something to hold
    // back. The free x axis must still move 1 * 25 * 0.02 = 0.5.
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->SetVelocity(Vector3(1, 0, 0));
    body->SetAngularVelocity(Vector3(0, 3, 0));
    RunFrames(25, Step);
    const Vector3 p = body->GetTransform()->GetPosition();
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.5f, 0.02f);
    EXPECT_EQ(body->GetTransform()->GetRotation(), engine::Quaternion::Identity());
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes)
{
    MakeFloor();
    engine::BoxCollider* pusher = MakeBox("Pusher", Vector3(-2, 0.5f, 0), Vector3(1, 1, 1));
    Rigidbody* kinematic = AddBody(pusher);
    kinematic->isKinematic = true;
    engine::BoxCollider* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    AddBody(crate);
    RunFrames(10, Step);
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.05 take the pusher from x -2 to 0.5 and its front face to 1.0. A crate in
        // contact with that face has its centre near 1.5; the check asks only for more than 0.9.
        pusher->GetTransform()->SetPosition(pusher->GetTransform()->GetPosition() + Vector3(0.05f, 0, 0));
        RunFrames(1, Step);
    }
    EXPECT_NEAR(pusher->GetTransform()->GetPosition().x, 0.5f, 1e-4f) << "nothing pushes a kinematic body back";
    EXPECT_GT(crate->GetTransform()->GetPosition().x, 0.9f);
}

TEST_F(RigidbodyTest, MovePositionTakesKinematicBodyThereAtTheStep)
{
    Rigidbody* body = AddBody(MakeBox("Door", Vector3::Zero(), Vector3(1, 2, 0.2f)));
    body->isKinematic = true;
    RunFrames(1, Step);
    body->MovePosition(Vector3(0, 0, 3));
    // MovePosition sets a target for the step, so the transform must not change before one has
    // run.
    EXPECT_EQ(body->GetTransform()->GetPosition(), Vector3::Zero());
    RunFrames(1, Step);
    EXPECT_EQ(body->GetTransform()->GetPosition(), Vector3(0, 0, 3));
}

TEST_F(RigidbodyTest, IgnoredLayersAndPairsPassThroughEachOther)
{
    constexpr int Debris = 12;
    Physics::IgnoreLayerCollision(Debris, 0);
    // Asked with the layers swapped, because the rule holds for the pair and not for an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, Debris));
    engine::BoxCollider* floor = MakeFloor();
    engine::SphereCollider* ghost = MakeSphere("Ghost", Vector3(-2, 2, 0), 0.25f, Debris);
    AddBody(ghost);
    engine::SphereCollider* ignored = MakeSphere("Ignored", Vector3(2, 2, 0), 0.25f);
    AddBody(ignored);
    // Ignores this one pair only. Solid shares the layer of Ignored and must still land on the
    // same floor, which shows that the exception does not spread to the layer.
    Physics::IgnoreCollision(*floor, *ignored);
    engine::SphereCollider* solid = MakeSphere("Solid", Vector3(0, 2, 0), 0.25f);
    AddBody(solid);
    RunFor(1.5f, Step);
    EXPECT_LT(ghost->GetTransform()->GetPosition().y, -2.0f);
    EXPECT_LT(ignored->GetTransform()->GetPosition().y, -2.0f);
    EXPECT_NEAR(solid->GetTransform()->GetPosition().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBodyWithAnAutomaticCentreOfMass)
{
    SceneObject* root = MakeObject("Dumbbell", Vector3(0, 5, 0));
    Rigidbody* body = root->AddComponent<Rigidbody>();
    for (float x : {-1.0f, 3.0f}) {
        SceneObject* weight = SceneObject::Create("Weight");
        weight->GetTransform()->SetParent(root->GetTransform(), false);
        weight->GetTransform()->SetLocalPosition(Vector3(x, 0, 0));
        weight->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    }
    // The two spheres are equal, so the centre is their mean: (-1 + 3) / 2 = 1. It is read before
    // any step, so it must already include colliders added after the body.
    EXPECT_NEAR(body->GetCenterOfMass().x, 1.0f, 1e-4f);
    body->useGravity = false;
    body->AddForceAtPosition(Vector3(0, 0, 1), body->GetWorldCenterOfMass(), ForceMode::Impulse);
    RunFrames(1, Step);
    EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 0.0f, 1e-4f) << "a push through the centre does not spin";
    // A centre set by hand replaces the computed one.
    body->SetCenterOfMass(Vector3::Zero());
    EXPECT_EQ(body->GetCenterOfMass(), Vector3::Zero());
}

TEST_F(RigidbodyTest, KinematicBodyPartsAreFoundWhereTheirBodyAndTheirBonesTookThem)
{
    SceneObject* root = MakeObject("Walker", Vector3(0, 1, 0));
    root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    arm->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    arm->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    RunFrames(1, Step);
    // Looks along +z at one spot and gives the collider found there, or null.
    const auto hitAt = [](Vector3 origin) -> engine::Collider* {
        const auto hit = Physics::Raycast(origin, Vector3(0, 0, 1), 10.0f);
        return hit ? hit->collider.Get() : nullptr;
    };
    root->GetTransform()->SetPosition(Vector3(5, 1, 0));         // the body walks
    arm->GetTransform()->SetLocalPosition(Vector3(0, 1.5f, 0));  // and its bone swings over its head
    RunFrames(1, Step);
    EXPECT_EQ(hitAt(Vector3(5, 1, -3)), root->GetComponent<engine::CapsuleCollider>());
    // The arm follows both moves: x 5 + 0 and y 1 + 1.5 = 2.5.
    EXPECT_EQ(hitAt(Vector3(5, 2.5f, -3)), arm->GetComponent<engine::SphereCollider>());
    // x 5 + 1 = 6 is where the arm would be if the body's move had been applied without the bone's
    // own.
    EXPECT_EQ(hitAt(Vector3(6, 1, -3)), nullptr) << "the bone left its old place";
    EXPECT_EQ(hitAt(Vector3(0, 1, -3)), nullptr) << "the body left its old place";
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsAPoseBetweenSteps)
{
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3::Zero(), 0.5f));
    body->useGravity = false;
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    body->SetVelocity(Vector3(1, 0, 0));
    RunFrames(2, Step);  // two steps: the body is at x 0.04
    EXPECT_NEAR(body->GetPosition().x, 0.04f, 1e-4f);
    RunFrames(1, Step * 0.5f);  // half-way to the next step: shows half-way between the last two
    // The transform shows the blend of the last two step poses, halfway between 0.02 and 0.04,
    // while the body's own position stays at the simulated 0.04.
    EXPECT_NEAR(body->GetTransform()->GetPosition().x, 0.03f, 1e-3f);
    EXPECT_NEAR(body->GetPosition().x, 0.04f, 1e-4f);
    // The second half frame completes a step, which takes the simulated position to 0.06.
    RunFrames(1, Step * 0.5f);
    EXPECT_NEAR(body->GetPosition().x, 0.06f, 1e-4f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsCollidersStatic)
{
    engine::SphereCollider* sphere = MakeSphere("Ball", Vector3(0, 5, 0), 0.5f);
    Rigidbody* body = AddBody(sphere);
    RunFrames(5, Step);
    EXPECT_EQ(sphere->GetAttachedRigidbody(), body);
    body->SetEnabled(false);
    // Read after the body is disabled, as the ball has already fallen a little in the first five
    // steps.
    const float y = sphere->GetTransform()->GetPosition().y;
    RunFrames(5, Step);
    EXPECT_EQ(sphere->GetAttachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(sphere->GetTransform()->GetPosition().y, y);
    // Losing the body must not take the collider out of the queries.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, y, -5), Vector3::Forward()));
}

TEST_F(RigidbodyTest, TriangleMeshOnAMovingBodyFallsBackToItsHull)
{
    MakeFloor();
    auto cube = std::make_shared<engine::CollisionMesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                cube->vertices.emplace_back(x, y, z);
    // z varies fastest in the loops above, so vertices 0 to 3 all have x -0.5 and these triangles
    // cover one face only. Resting at a height of 0.5 is what the full cube does.
    cube->triangles = {0, 1, 2, 1, 3, 2};  // any triangles: the hull uses the vertices
    SceneObject* rock = MakeObject("Rock", Vector3(0, 3, 0));
    rock->AddComponent<engine::MeshCollider>()->sharedMesh = cube;
    rock->AddComponent<Rigidbody>();
    RunFor(2.0f, Step);
    // The fall-back is not silent: it leaves an error in the log.
    EXPECT_TRUE(log.HasError("is not convex"));
    EXPECT_NEAR(rock->GetTransform()->GetPosition().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, TeleportedBodyKeepsItsVelocity)
{
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3::Zero(), 0.5f));
    body->useGravity = false;
    body->SetVelocity(Vector3(2, 0, 0));
    RunFrames(1, Step);
    body->GetTransform()->SetPosition(Vector3(10, 0, 0));
    RunFrames(1, Step);
    // One step at the kept velocity adds 2 * 0.02 = 0.04 to the new place.
    EXPECT_NEAR(body->GetTransform()->GetPosition().x, 10.04f, 1e-4f);
    body->SetPosition(Vector3(-5, 0, 0));
    // The body's own position answers at once, while the transform is checked after the next step.
    EXPECT_EQ(body->GetPosition(), Vector3(-5, 0, 0));
    RunFrames(1, Step);
    EXPECT_NEAR(body->GetTransform()->GetPosition().x, -4.96f, 1e-4f);
}

}  // namespace

namespace {
// A kinematic body standing still for a while, its sphere on the body's own object or on a part below it, then
// changed in one way without moving: the next step must show it to a ray along +z at x = 0 on layer 0.
struct BodyColliderChange
{
    const char* name;
    bool onPart;
    Vector3 start;
    // A plain function pointer, so the lambdas of the cases cannot capture anything.
    void (*change)(engine::SphereCollider& sphere, SceneObject& body);
    bool hitBefore;
};

void TripleTheBody(engine::SphereCollider&, SceneObject& body) { body.GetTransform()->SetLocalScale({3, 3, 3}); }

class BodyColliderChanges : public testing_support::EngineFixture,
                            public ::testing::WithParamInterface<BodyColliderChange>
{};
}  // namespace

TEST_P(BodyColliderChanges, AStillBodysColliderIsReadAgainWhenItChanges)
{
    const BodyColliderChange& param = GetParam();
    SceneObject* body = MakeObject("Body", param.start);
    body->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* holder = body;
    if (param.onPart) {
        holder = SceneObject::Create("Part");
        // The part has no offset from its body, so its sphere has the same centre as one placed on
        // the body itself, and both kinds of case can use the same numbers.
        holder->GetTransform()->SetParent(body->GetTransform(), false);
    }
    auto* sphere = holder->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.5f;
    const auto hits = [] {
        return bool(
            Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20, 1 << 0, engine::QueryTriggerInteraction::Ignore));
    };
    RunFrames(10, Step);
    ASSERT_EQ(hits(), param.hitBefore);
    param.change(*sphere, *body);
    RunFrames(1, Step);
    EXPECT_EQ(hits(), !param.hitBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyColliderChanges,
    ::testing::Values(
        BodyColliderChange{
            "Grown", false, {1.2f, 0, 5}, [](engine::SphereCollider& s, SceneObject&) { s.radius = 1.5f; }, false},
        BodyColliderChange{"ScaledWithItsBody", false, {1.2f, 0, 5}, TripleTheBody, false},
        BodyColliderChange{"MadeATrigger",
                           false,
                           {0, 0, 5},
                           [](engine::SphereCollider& s, SceneObject&) { s.isTrigger = true; },
                           true},
        BodyColliderChange{
            "PartGrown", true, {1.2f, 0, 5}, [](engine::SphereCollider& s, SceneObject&) { s.radius = 1.5f; }, false},
        BodyColliderChange{"PartScaledWithItsBody", true, {1.2f, 0, 5}, TripleTheBody, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// A body left alone for a while (no body field assigned anywhere), then one field of it assigned: the very next step
// must simulate the body by the new value. `Moved` tells from the pose before and after that step.
struct BodyKindChange
{
    const char* name;
    void (*setup)(Rigidbody& body);
    void (*change)(Rigidbody& body);
    // Also gets the body, because a change of mass shows in the velocity rather than in the
    // direction of movement.
    bool (*moved)(Vector3 before, Vector3 after, const Rigidbody& body);
};

// The first step of a fall from rest already drops 9.81 * 0.02² = 0.0039, well above the
// threshold.
bool Fell(Vector3 before, Vector3 after, const Rigidbody&) { return after.y < before.y - 1e-4f; }
// After ten steps of falling, a body moves about 0.04 in the next one, so this passes only if the
// change stops it within that single step.
bool HeldItsHeight(Vector3 before, Vector3 after, const Rigidbody&) { return std::abs(after.y - before.y) < 1e-5f; }

class BodyKindChanges : public testing_support::EngineFixture, public ::testing::WithParamInterface<BodyKindChange>
{};
}  // namespace

TEST_P(BodyKindChanges, AFieldAssignedAfterQuietStepsReachesTheNextStep)
{
    const BodyKindChange& param = GetParam();
    Rigidbody* body = AddBody(MakeSphere("Ball", Vector3(0, 50, 0), 0.5f));
    param.setup(*body);
    RunFrames(10, Step);
    // Taken after the quiet frames, so the height lost during them does not count.
    const Vector3 before = body->GetTransform()->GetPosition();
    param.change(*body);
    RunFrames(1, Step);
    EXPECT_TRUE(param.moved(before, body->GetTransform()->GetPosition(), *body));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyKindChanges,
    ::testing::Values(
        BodyKindChange{"MadeDynamic", [](Rigidbody& b) { b.isKinematic = true; },
                       [](Rigidbody& b) { b.isKinematic = false; }, Fell},
        BodyKindChange{"MadeKinematic", [](Rigidbody&) {}, [](Rigidbody& b) { b.isKinematic = true; }, HeldItsHeight},
        BodyKindChange{"GravityOn", [](Rigidbody& b) { b.useGravity = false; },
                       [](Rigidbody& b) { b.useGravity = true; }, Fell},
        BodyKindChange{"FrozenInHeight", [](Rigidbody&) {},
                       [](Rigidbody& b) { b.constraints = RigidbodyConstraints::FreezePositionY; }, HeldItsHeight},
        BodyKindChange{"MadeHeavier",
                       [](Rigidbody& b) {
                           // Gravity and drag are off, so the force alone decides the velocity.
                           b.useGravity = false;
                           b.drag = 0.0f;
                       },
                       [](Rigidbody& b) {
                           // The mass and the force are set before the same step. The new mass
                           // gives 4 / 4 * 0.02 = 0.02 m/s, where the old mass of 1 would give
                           // 0.08.
                           b.mass = 4.0f;
                           b.AddForce(Vector3(4, 0, 0));
                       },
                       [](Vector3, Vector3, const Rigidbody& b) {
                           return std::abs(b.GetVelocity().x - 4.0f / 4.0f * Step) < 1e-4f;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// A type of its own derived from Transform, so that adding it gives an object that already has a
// transform a different one.
class ReplacedTransform final : public engine::Transform
{};
}  // namespace

TEST_F(RigidbodyTest, BodyFollowsItsObjectsReplacedTransform)
{
    SceneObject* object = MakeObject("Walker", Vector3(0, 1, 0));
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    object->AddComponent<Rigidbody>()->isKinematic = true;
    RunFrames(2, Step);
    // The position is set on the new transform only. A body still following the earlier one would
    // stay at x 0, and the first ray below would miss.
    object->AddComponent<ReplacedTransform>()->SetPosition(Vector3(5, 1, 0));
    RunFrames(1, Step);
    const auto hit = Physics::Raycast(Vector3(5, 1, -3), Vector3(0, 0, 1), 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), capsule);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, -3), Vector3(0, 0, 1), 10.0f)) << "the body left its old place";
}
