/*
 * Builds small scenes of colliders and checks what rays, line segments, swept spheres and overlap
 * volumes report about them: which collider, how far away and with what normal. NameOf turns an
 * optional hit into a name, so a miss can be compared in the same way as a hit. Queries read poses
 * as of the last sync, so a change to an existing collider is followed by a step or SyncTransforms
 * before it is checked, unless automatic syncing is on. The two parameterized suites at the end
 * let a collider rest for ten frames, change it and run one more frame, so a change that does not
 * reach the physics world shows as a stale ray result.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;
using namespace physics_test;

constexpr int Scenery = 8;
constexpr int Bodies = 9;

// Gives "none" both for a miss and for a hit whose collider reference has become empty, so a test
// that must tell these apart has to look at the hit itself. The optional is tested first because
// an empty one must not be dereferenced.
std::string NameOf(const std::optional<engine::RaycastHit>& hit)
{
    return hit && hit->collider ? hit->collider->GetSceneObject()->GetName() : "none";
}

// Along +Z from the origin: a trigger volume at z 3, a body on layer 9 at z 6, a wall on layer 8 at z 10.
class RayLineup : public testing_support::EngineFixture
{
protected:
    RayLineup()
    {
        // Each box is 1 deep, so the near faces lie at z 2.5, 5.5 and 9.5, half a unit before the
        // centres. Those are the distances the tests expect from the origin. All three boxes are
        // centred on the z axis, so a ray along it crosses each of them.
        MakeBox("Volume", Vector3(0, 0, 3), Vector3(2, 2, 1), 0, true);
        MakeBox("Body", Vector3(0, 0, 6), Vector3(1, 2, 1), Bodies);
        MakeBox("Wall", Vector3(0, 0, 10), Vector3(4, 4, 1), Scenery);
    }
};

struct RayCase
{
    // One bit per layer: 1 << 8 admits layer 8 alone.
    int layerMask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    // A collider's name, or "none" for an expected miss; the distance is then not read.
    const char* expected;
    float distance;
};

class RayMaskTest : public RayLineup, public ::testing::WithParamInterface<RayCase>
{};

TEST_P(RayMaskTest, HitsTheNearestAllowedCollider)
{
    const RayCase& c = GetParam();
    const auto hit = Physics::Raycast(Vector3::Zero(), Vector3::Forward(), c.maxDistance, c.layerMask, c.triggers);
    EXPECT_EQ(NameOf(hit), c.expected);
    // A miss has no distance, point or normal, so only the name is compared for it.
    if (hit) {
        // The ray starts at z 0 and runs along +z, so its distance and the z of the hit point are
        // the same number. The normal points back against the ray, hence -1.
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

// The first case expects UseGlobal to see the trigger volume, so it relies on the global setting
// being on when the test starts. The case with length 9.0 ends half a unit short of the wall's
// face at 9.5, and 1 << 3 selects a layer on which nothing stands.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayMaskTest,
    ::testing::Values(RayCase{LayerMask::Everything, QueryTriggerInteraction::UseGlobal, 100, "Volume", 2.5f},
                      RayCase{LayerMask::Everything, QueryTriggerInteraction::Ignore, 100, "Body", 5.5f},
                      RayCase{1 << Scenery, QueryTriggerInteraction::Collide, 100, "Wall", 9.5f},
                      RayCase{(1 << Scenery) | (1 << Bodies), QueryTriggerInteraction::Collide, 100, "Body", 5.5f},
                      RayCase{1 << Scenery, QueryTriggerInteraction::Ignore, engine::Mathf::Infinity, "Wall", 9.5f},
                      RayCase{1 << Scenery, QueryTriggerInteraction::Ignore, 9.0f, "none", 0.0f},
                      RayCase{1 << 3, QueryTriggerInteraction::Collide, 100, "none", 0.0f}));

TEST_F(RayLineup, GlobalTriggerSettingDecidesForUseGlobal)
{
    // The first ray names no trigger mode and has to follow the global setting, passing the volume
    // and reaching the body. The second asks for Collide itself, which must win over the setting.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward())), "Body");
    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100, LayerMask::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Collide)),
              "Volume");
}

TEST_F(RayLineup, RaycastAllReportsEachColliderNearestFirst)
{
    const auto hits = Physics::RaycastAll(Vector3::Zero(), Vector3::Forward(), 100, LayerMask::Everything,
                                          QueryTriggerInteraction::Collide);
    // An assertion that ends the test, because the lines below index the vector and must not run
    // on a shorter one.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->GetSceneObject()->GetName(), "Volume");
    EXPECT_EQ(hits[1].collider->GetSceneObject()->GetName(), "Body");
    EXPECT_EQ(hits[2].collider->GetSceneObject()->GetName(), "Wall");
}

TEST_F(RayLineup, LinecastStopsAtItsEnd)
{
    // The segment to z 5 ends half a unit before the body's face at 5.5, and the one to z 7
    // crosses it. Triggers are ignored in both, or the volume at 2.5 would be the nearest hit each
    // time.
    EXPECT_EQ(NameOf(Physics::Linecast(Vector3::Zero(), Vector3(0, 0, 5), LayerMask::Everything,
                                       QueryTriggerInteraction::Ignore)),
              "none");
    EXPECT_EQ(NameOf(Physics::Linecast(Vector3::Zero(), Vector3(0, 0, 7), LayerMask::Everything,
                                       QueryTriggerInteraction::Ignore)),
              "Body");
}

TEST_F(RayLineup, RayStartingInsideASolidColliderDoesNotSeeIt)
{
    // z 6 is the centre of the body, so the ray leaves through the far face at 6.5 and must not
    // report it on the way out.
    const auto hit = Physics::Raycast(Vector3(0, 0, 6), Vector3::Forward(), 100, LayerMask::Everything,
                                      QueryTriggerInteraction::Ignore);
    EXPECT_EQ(NameOf(hit), "Wall");
}

TEST_F(RayLineup, IgnoreRaycastLayerIsOutsideTheDefaultMask)
{
    // This box spans z 1 to 2, ahead of everything else, and is not a trigger. Only the mask can
    // keep it out of the result, since it would otherwise be the nearest hit.
    MakeBox("Hidden", Vector3(0, 0, 1.5f), Vector3(1, 1, 1), 2);
    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100, LayerMask::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore)),
              "Body");
}

TEST_F(RayLineup, DisabledColliderIsNotHit)
{
    // Two ways of taking a collider out of the queries: disabling the component, and deactivating
    // the object that holds it. With the volume ignored as a trigger, both must work for the ray
    // to find nothing.
    SceneObject::Find("Body")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    SceneObject::Find("Wall")->SetActive(false);
    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100, LayerMask::Everything,
                                      QueryTriggerInteraction::Ignore)),
              "none");
}

class PhysicsQueryTest : public testing_support::EngineFixture
{};

TEST_F(PhysicsQueryTest, HeadColliderInAChildIsFoundWithItsTag)
{
    // A body: a capsule on the root and a head sphere on a child, the root carrying a kinematic rigid body.
    SceneObject* root = MakeObject("Zombie", Vector3(0, 1, 5), Bodies);
    root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<engine::Rigidbody>()->isKinematic = true;
    SceneObject* head = SceneObject::Create("Head");
    head->SetTag("Head");
    head->SetLayer(Bodies);
    head->GetTransform()->SetParent(root->GetTransform(), false);
    // The offset is measured from the root at y 1, so the centre of the head lies at y 1 + 1.3 =
    // 2.3 and z 5.
    head->GetTransform()->SetLocalPosition(Vector3(0, 1.3f, 0));
    head->AddComponent<engine::SphereCollider>()->radius = 0.25f;

    // The head's lowest point is at y 2.3 - 0.25 = 2.05, so a ray at y 1 passes below it and can
    // only meet the root's capsule.
    const auto body = Physics::Raycast(Vector3(0, 1, 0), Vector3::Forward(), 100, 1 << Bodies);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->collider->CompareTag("Head"));

    // Aimed at the centre of the head, whose front is at z 5 - 0.25 = 4.75.
    const auto hit = Physics::Raycast(Vector3(0, 2.3f, 0), Vector3::Forward(), 100, 1 << Bodies);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider->CompareTag("Head"));
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
    // The tag belongs to the child that holds the sphere, while the rigid body and the root
    // transform belong to the object above it. One hit has to lead to both.
    EXPECT_EQ(hit->GetTransform()->GetRoot(), root->GetTransform());
    EXPECT_EQ(hit->GetRigidbody(), root->GetComponent<engine::Rigidbody>());
}

TEST_F(PhysicsQueryTest, ChildCollidersOfABodyAreFilteredByTheirOwnLayer)
{
    SceneObject* root = MakeObject("Car", Vector3(0, 0, 5), Bodies);
    root->AddComponent<engine::BoxCollider>();
    AddBody(root->GetComponent<engine::BoxCollider>(), 100.0f)->useGravity = false;
    SceneObject* bumper = SceneObject::Create("Bumper");
    bumper->SetLayer(Scenery);
    bumper->GetTransform()->SetParent(root->GetTransform(), false);
    // The bumper's front lies at z 5 - 1 - 0.25 = 3.75, between the ray's start and the centre of
    // the car. The ray for the car's layer therefore has to pass through a collider of the same
    // body that its mask leaves out.
    bumper->GetTransform()->SetLocalPosition(Vector3(0, 0, -1));
    bumper->AddComponent<engine::BoxCollider>()->size = Vector3(1, 1, 0.5f);

    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100, 1 << Scenery)), "Bumper");
    EXPECT_EQ(NameOf(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100, 1 << Bodies)), "Car");
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsCollidersOnTheMaskedLayers)
{
    // Reach is decided by the nearest surface, not by the centre. With a query radius of 3,
    // Touching begins at z 3.4 - 0.5 = 2.9 and is found, while Far begins at x 6 - 0.5 = 5.5 and
    // is not.
    MakeSphere("Near", Vector3(2, 0, 0), 0.5f, Bodies);
    MakeBox("Touching", Vector3(0, 0, 3.4f), Vector3(1, 1, 1), Bodies);
    MakeSphere("Far", Vector3(6, 0, 0), 0.5f, Bodies);
    MakeSphere("OtherLayer", Vector3(-2, 0, 0), 0.5f, Scenery);
    MakeBox("Trigger", Vector3(0, 2, 0), Vector3(1, 1, 1), Bodies, true);

    // The tests do not rely on the order of the results, so the names are sorted first. The
    // expected lists must be written in sorted order for the same reason.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (const Collider* collider : found)
            result.push_back(collider->GetSceneObject()->GetName());
        std::sort(result.begin(), result.end());
        return result;
    };
    // With no trigger mode given, the trigger box is expected among the results; the next query
    // leaves it out by asking for Ignore.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 3.0f, 1 << Bodies)),
              (std::vector<std::string>{"Near", "Touching", "Trigger"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 3.0f, 1 << Bodies, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Near", "Touching"}));
    // With no mask given either, the sphere on the other layer is found as well.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 3.0f)),
              (std::vector<std::string>{"Near", "OtherLayer", "Touching", "Trigger"}));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(20, 0, 0), 3.0f).empty());
}

TEST_F(PhysicsQueryTest, CheckSphereAndCheckCapsuleHonourTheMask)
{
    // The top of the floor is at y -0.5 + 0.5 = 0.
    MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), Scenery);
    const int allButFloor = ~(1 << Scenery);
    // The lowest point of the sphere decides: 0.4 - 0.5 = -0.1 reaches into the floor, 0.6 - 0.5 =
    // 0.1 stays above it. The third check repeats the first with the floor's layer masked out.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.4f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.6f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.4f, 0), 0.5f, allButFloor));
    // The two points are the centres of the capsule's round ends, so the radius extends below the
    // lower one: 0.3 - 0.4 = -0.1 touches the floor, and 0.5 - 0.4 = 0.1 does not.
    EXPECT_TRUE(Physics::CheckCapsule(Vector3(0, 0.3f, 0), Vector3(0, 2, 0), 0.4f));
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 0.5f, 0), Vector3(0, 2, 0), 0.4f));
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 0.3f, 0), Vector3(0, 2, 0), 0.4f, allButFloor));
}

TEST_F(PhysicsQueryTest, SphereCastReportsWhereTheSphereFirstTouches)
{
    MakeBox("Wall", Vector3(0, 0, 10), Vector3(4, 4, 1), Scenery);
    // Lies wholly inside the cast sphere at its starting place. A collider overlapped from the
    // start must not be reported, or it would hide the wall.
    MakeSphere("Start", Vector3::Zero(), 0.3f, Bodies);
    const auto hit = Physics::SphereCast(Vector3::Zero(), 0.5f, Vector3::Forward(), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit), "Wall");
    // The distance is how far the centre of the cast sphere travels, 9.5 - 0.5 = 9.0, while the
    // hit point lies on the wall's face at 9.5. Both tolerances are wider than for a ray.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-2f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-2f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // Nothing stands behind the start, and the overlapped sphere must not turn up in this
    // direction either.
    EXPECT_FALSE(Physics::SphereCast(Vector3::Zero(), 0.5f, Vector3::Back(), 100));
}

TEST_F(PhysicsQueryTest, MeshColliderIsHitFromItsFrontOnly)
{
    // One square facing up (+Y), wound clockwise seen from above.
    auto mesh = std::make_shared<engine::CollisionMesh>();
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    // The two triangles share the diagonal from vertex 0 to vertex 2, where x equals z. The rays
    // below go through x 0.2, z 0.3, which is inside the square and off that edge, so each of them
    // crosses a single triangle.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    SceneObject* object = MakeObject("Ground", Vector3::Zero(), Scenery);
    object->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;

    const auto fromAbove = Physics::Raycast(Vector3(0.2f, 5, 0.3f), Vector3::Down());
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(fromAbove->normal.y, 1.0f, 1e-3f);
    // The same spot from below meets the back of the triangle, which must let the ray through.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, -5, 0.3f), Vector3::Up()));
}

TEST_F(PhysicsQueryTest, MovedCollidersAreSeenAfterTheNextStepOrSyncTransforms)
{
    // A new collider is visible to the first query although no frame has been run since it was
    // made. Only later changes wait for a sync.
    engine::BoxCollider* box = MakeBox("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1));
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
    box->GetTransform()->SetPosition(Vector3(10, 0, 5));
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward())) << "queries see the last synced pose";
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));

    // A step picks up moved transforms as well, so no explicit sync is needed here.
    box->GetTransform()->SetPosition(Vector3(0, 0, 5));
    RunFrames(1, 0.02f);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));

    // With automatic syncing on, the query has to notice the move by itself: neither a frame nor
    // SyncTransforms comes in between.
    Physics::SetAutoSyncTransforms(true);
    box->GetTransform()->SetPosition(Vector3(10, 0, 5));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
}

TEST_F(PhysicsQueryTest, ResizedColliderIsRebuiltAtTheNextSync)
{
    engine::BoxCollider* box = MakeBox("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1));
    // A depth of 4 around z 5 spans z 3 to 7, so the near face moves from 4.5 to 3.0. The size is
    // assigned as a plain field, and it is the sync that has to notice it.
    box->size = Vector3(1, 1, 4);
    Physics::SyncTransforms();
    const auto hit = Physics::Raycast(Vector3::Zero(), Vector3::Forward());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
    EXPECT_NEAR(box->GetBounds().Size().z, 4.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, HitKeptAcrossFramesReadsNoneOnceTheColliderIsDestroyed)
{
    MakeBox("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1));
    const auto hit = Physics::Raycast(Vector3::Zero(), Vector3::Forward());
    ASSERT_TRUE(hit);
    engine::Destroy(SceneObject::Find("Crate"));
    // The hit is held across the frame in which its object goes away. Its collider reference must
    // then read as empty instead of dangling, and the accessors built on it must give null.
    RunFrames(1);
    EXPECT_FALSE(hit->collider);
    EXPECT_EQ(hit->GetTransform(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward()));
}

}  // namespace

namespace {
// A static box 5 m ahead, standing still for a while, then changed in one way; the next step must show it.
struct StaticChange
{
    const char* name;
    // Takes the parent as well as the box, because a static collider also has to follow changes
    // made to the transforms above it.
    std::function<void(engine::BoxCollider& box, SceneObject& parent)> change;
    bool hitAfter;  // a ray along +z at x = 0, layer 0 only
};

class StaticColliderChanges : public testing_support::EngineFixture, public ::testing::WithParamInterface<StaticChange>
{};
}  // namespace

TEST_P(StaticColliderChanges, ARestingStaticColliderIsReadAgainWhenItChanges)
{
    SceneObject* parent = MakeObject("Parent", Vector3::Zero());
    engine::BoxCollider* box = MakeBox("Box", Vector3(0, 0, 5), Vector3(1, 1, 1));
    box->GetTransform()->SetParent(parent->GetTransform(), true);
    // The box goes unchanged through ten frames, so the change below has to be noticed on a
    // collider that has been idle, not on a new one.
    RunFrames(10, 0.02f);
    // Without a hit here, the cases that expect a miss afterwards would pass for the wrong reason.
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20, 1 << 0));
    GetParam().change(*box, *parent);
    RunFrames(1, 0.02f);
    // Triggers are ignored, or the box made into a trigger could still be hit.
    EXPECT_EQ(bool(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20, 1 << 0, QueryTriggerInteraction::Ignore)),
              GetParam().hitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticColliderChanges,
    ::testing::Values(
        StaticChange{"Untouched", [](engine::BoxCollider&, SceneObject&) {}, true},
        StaticChange{"MovedItself",
                     [](engine::BoxCollider& box, SceneObject&) {
                         box.GetTransform()->SetPosition({3, 0, 5});
                     },
                     false},
        StaticChange{"MovedByItsParent",
                     [](engine::BoxCollider&, SceneObject& parent) {
                         // Only the parent moves; the box is carried along to x 3 and spans 2.5 to
                         // 3.5, clear of the ray.
                         parent.GetTransform()->SetPosition({3, 0, 0});
                     },
                     false},
        StaticChange{"ScaledByItsParent",
                     [](engine::BoxCollider&, SceneObject& parent) {
                         // The parent is at the origin, so the box stays centred on x 0 and widens
                         // from 1 to 9. The ray still hits.
                         parent.GetTransform()->SetLocalScale({9, 1, 1});
                     },
                     true},
        StaticChange{"MovedAndGrown",
                     [](engine::BoxCollider& box, SceneObject&) {
                         // Both changes must arrive in the same step. At x 2 the old width of 1
                         // spans 1.5 to 2.5 and misses, while the new width of 5 spans -0.5 to 4.5
                         // and covers the ray.
                         box.GetTransform()->SetPosition({2, 0, 5});
                         box.size = {5, 1, 1};
                     },
                     true},
        StaticChange{"CentreMovedAside",
                     [](engine::BoxCollider& box, SceneObject&) {
                         // The centre is an offset from the object, so the box moves to x 1.5 to
                         // 2.5 although its transform stays as it was.
                         box.center = {2, 0, 0};
                     },
                     false},
        StaticChange{"OtherLayer", [](engine::BoxCollider& box, SceneObject&) { box.GetSceneObject()->SetLayer(4); },
                     false},
        StaticChange{"MadeATrigger", [](engine::BoxCollider& box, SceneObject&) { box.isTrigger = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Each shape field of a resting sphere or capsule, changed alone, must reach the world at the next step: a ray along
// +z at x = 0 hits the collider before the change and misses it after, or the other way round.
struct ShapeFieldChange
{
    const char* name;
    // The case values are created when the suite is registered, before a fixture exists, so the
    // collider has to be made by a function that the test body calls.
    std::function<engine::Collider*()> make;
    // Casts the collider back to the type that `make` returned. The cast is unchecked, so the two
    // functions of a case must agree on the type.
    std::function<void(engine::Collider&)> change;
    // The result after the change is expected to be the opposite, so a case must be laid out such
    // that its field alone flips the ray.
    bool hitBefore;
};

engine::CapsuleCollider* MakeCapsule(Vector3 position, float radius, float height, int direction)
{
    // In the cases below, direction 0 lays the capsule along x and direction 1 stands it along y.
    auto* capsule = MakeObject("Capsule", position)->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    capsule->direction = direction;
    return capsule;
}

// A square across the +z ray at z = 5, shifted by `x`, with triangles on both faces.
std::shared_ptr<engine::CollisionMesh> Square(float x)
{
    auto mesh = std::make_shared<engine::CollisionMesh>();
    mesh->vertices = {{x - 1, -1, 5}, {x - 1, 1, 5}, {x + 1, 1, 5}, {x + 1, -1, 5}};
    // The last two triangles repeat the first two with the winding reversed. A mesh collider is
    // hit from the front only, so this lets the ray hit whichever way it comes.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    return mesh;
}

class ShapeFieldChanges : public testing_support::EngineFixture, public ::testing::WithParamInterface<ShapeFieldChange>
{};
}  // namespace

TEST_P(ShapeFieldChanges, EachShapeFieldOfARestingColliderIsSeen)
{
    engine::Collider* collider = GetParam().make();
    RunFrames(10, 0.02f);
    ASSERT_EQ(bool(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20)), GetParam().hitBefore);
    GetParam().change(*collider);
    RunFrames(1, 0.02f);
    EXPECT_EQ(bool(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20)), !GetParam().hitBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeFieldChanges,
    ::testing::Values(
        ShapeFieldChange{"SphereCentre",
                         [] {
                             return MakeSphere("Sphere", {0, 0, 5}, 0.5f);
                         },
                         [](engine::Collider& c) {
                             static_cast<engine::SphereCollider&>(c).center = {2, 0, 0};
                         },
                         true},
        ShapeFieldChange{"SphereRadius",
                         [] {
                             // Spans x 0.5 to 1.5 and misses the ray; with radius 2 it spans -1 to
                             // 3 and is hit.
                             return MakeSphere("Sphere", {1, 0, 5}, 0.5f);
                         },
                         [](engine::Collider& c) { static_cast<engine::SphereCollider&>(c).radius = 2; }, false},
        ShapeFieldChange{"CapsuleRadius",
                         [] {
                             // The axis is 1 away from the ray: out of reach for radius 0.3,
                             // within reach for 1.5.
                             return MakeCapsule({1, 0, 5}, 0.3f, 2, 1);
                         },
                         [](engine::Collider& c) { static_cast<engine::CapsuleCollider&>(c).radius = 1.5f; }, false},
        ShapeFieldChange{"CapsuleHeight",
                         [] {
                             // Lies along x with its centre 2.5 from the ray. Half of height 2 is
                             // 1, too short to get there, and half of height 6 is 3.
                             return MakeCapsule({2.5f, 0, 5}, 0.3f, 2, 0);
                         },
                         [](engine::Collider& c) { static_cast<engine::CapsuleCollider&>(c).height = 6; }, false},
        ShapeFieldChange{"CapsuleDirection",
                         [] {
                             // Lying along x, half of height 4 reaches 2 and covers the ray 1.5
                             // away. Upright, only the radius of 0.3 extends sideways, and the ray
                             // misses.
                             return MakeCapsule({1.5f, 0, 5}, 0.3f, 4, 0);
                         },
                         [](engine::Collider& c) { static_cast<engine::CapsuleCollider&>(c).direction = 1; }, true},
        ShapeFieldChange{"MeshReplaced",
                         [] {
                             auto* mesh = MakeObject("Wall", {})->AddComponent<engine::MeshCollider>();
                             // The vertices already carry z 5, so the object itself needs no
                             // position. The change assigns another mesh, spanning x 4 to 6, and
                             // leaves this one's vertices alone.
                             mesh->sharedMesh = Square(0);
                             return mesh;
                         },
                         [](engine::Collider& c) { static_cast<engine::MeshCollider&>(c).sharedMesh = Square(5); },
                         true}),
    [](const auto& info) { return std::string(info.param.name); });
