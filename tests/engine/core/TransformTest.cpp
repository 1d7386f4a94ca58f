/*
 * Checks how transforms combine local and world poses through a parent chain, and how the
 * hierarchy is ordered, searched and guarded. Each test builds a small tree of scene objects with
 * Make, changes poses or parents, and compares the result with hand-worked positions. Refused
 * operations are checked twice, by the value returned or left in place and by the error in the
 * fixture's log.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {
class Transforms : public testing_support::EngineFixture
{
protected:
    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        Transform* t = SceneObject::Create(name)->GetTransform();
        // False keeps the local pose, so the child takes on its parent's position, rotation and
        // scale.
        if (parent) t->SetParent(parent, false);
        return t;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

TEST_F(Transforms, ChildWorldPoseComposesParentPose)
{
    Transform* parent = Make("P");
    parent->SetPosition({1, 2, 3});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("C", parent);
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw turns it to (2, 0,
    // 0), and adding (1, 2, 3) gives (3, 2, 3).
    child->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z to +X in a left-handed, Y-up world.
    ExpectNear(child->GetPosition(), {3, 2, 3});
    ExpectNear(child->GetForward(), {1, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->GetPosition()), {0, 0, 0});
    ExpectNear(parent->InverseTransformPoint({3, 2, 3}), {0, 0, 1});

    parent->SetPosition({0, 0, 0});  // moving the parent moves the cached child
    ExpectNear(child->GetPosition(), {2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalPose)
{
    Transform* parent = Make("P");
    parent->SetPosition({10, 0, 0});
    Transform* a = Make("A");
    a->SetPosition({1, 1, 1});
    a->SetParent(parent, true);
    ExpectNear(a->GetPosition(), {1, 1, 1});
    // The world position stays at 1, so the local x becomes 1 - 10 = -9.
    ExpectNear(a->GetLocalPosition(), {-9, 1, 1});
    Transform* b = Make("B");
    b->SetPosition({1, 1, 1});
    b->SetParent(parent, false);
    // Here the local (1, 1, 1) is kept instead, so the world x moves to 10 + 1 = 11.
    ExpectNear(b->GetPosition(), {11, 1, 1});
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360)
{
    Transform* t = Make("T");
    t->SetEulerAngles({-30, 370, 0});
    const Vector3 angles = t->GetEulerAngles();
    // -30 reads back as -30 + 360 = 330, and 370 as 370 - 360 = 10.
    EXPECT_NEAR(angles.x, 330.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 10.0f, 1e-3f);
}

TEST_F(Transforms, SiblingOrderAndFind)
{
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Make("Deep", b);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("B/Deep")->GetSceneObject()->GetName(), "Deep");
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    // A bad index gives null and logs an error; a failed Find above gives null too.
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_TRUE(log.HasError("Child index 5 out of range"));
}

TEST_F(Transforms, RefusesACycle)
{
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    a->SetParent(b);
    // The refused call leaves A as a root, with B still below it.
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_TRUE(log.HasError("its own descendant"));
}

TEST_F(Transforms, RotateAroundAndLookAt)
{
    Transform* t = Make("T");
    t->SetPosition({1, 0, 0});
    t->RotateAround({0, 0, 0}, Vector3::Up(), 90.0f);
    // A positive turn about up takes +X to -Z, the reverse of the leftward turn to +Z.
    ExpectNear(t->GetPosition(), {0, 0, -1});
    // LookAt takes a point, not a direction: from (0, 0, -1) to (0, 0, 5) is straight along +Z.
    t->LookAt({0, 0, 5});
    ExpectNear(t->GetForward(), {0, 0, 1});
}
