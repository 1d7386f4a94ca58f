/*
 * Checks TwoBoneReach::Solve on a three-joint chain, shoulder to elbow to hand, parented to a body
 * transform. The fixture rebuilds the chain for each test; a test then calls Solve with a world
 * target and a world hint and reads the joints' world positions back. The first test covers hand
 * position, bone length and bend direction in an upright body, and the second covers a moved and
 * rotated body.
 */
#include "engine/anim/TwoBoneReach.h"

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// An arm hanging from a shoulder at (0, 2, 0): upper arm and forearm 0.5 long each.
class TwoBoneReachTest : public testing_support::EngineFixture
{
protected:
    TwoBoneReachTest()
    {
        body = engine::SceneObject::Create("Body")->GetTransform();
        shoulder = Bone("Shoulder", body, {0, 2, 0});
        elbow = Bone("Elbow", shoulder, {0, -0.5f, 0});
        hand = Bone("Hand", elbow, {0, -0.5f, 0});
    }

    static engine::Transform* Bone(const char* name, engine::Transform* parent, Vector3 at)
    {
        engine::Transform* bone = engine::SceneObject::Create(name)->GetTransform();
        bone->SetParent(parent, false);
        // Set after parenting, so the offset counts from the parent: the elbow ends at height 1.5
        // and the hand at 1.
        bone->SetLocalPosition(at);
        return bone;
    }

    engine::Transform* body = nullptr;
    engine::Transform* shoulder = nullptr;
    engine::Transform* elbow = nullptr;
    engine::Transform* hand = nullptr;
};

TEST_F(TwoBoneReachTest, TheHandReachesWhatIsInReachAndPointsAtWhatIsNot)
{
    struct Case
    {
        const char* name;
        Vector3 target;
        Vector3 expectedHand;
    };
    // Two bones of 0.5 reach at most 1 from the shoulder. The forward target is about 0.63 away
    // and can be met; the last is 3 away, so the straight arm ends at (0, 2, 1).
    const Case cases[] = {
        {"forward", {0, 1.8f, 0.6f}, {0, 1.8f, 0.6f}},
        {"across the chest", {-0.3f, 1.6f, 0.3f}, {-0.3f, 1.6f, 0.3f}},
        {"close to the shoulder", {0.1f, 1.9f, 0.1f}, {0.1f, 1.9f, 0.1f}},
        {"out of reach", {0, 2, 3}, {0, 2, 1}},
    };
    const Vector3 hint(0.5f, 1.5f, -0.5f);  // elbow out and back
    for (const Case& reach : cases) {
        SCOPED_TRACE(reach.name);
        // Only the elbow is reset here. The shoulder keeps the rotation the previous case left, so
        // a solution must not depend on the starting pose.
        elbow->SetLocalRotation(engine::Quaternion::Euler(70, 10, 0));  // start from some other pose
        engine::TwoBoneReach::Solve(*shoulder, *elbow, *hand, reach.target, hint);
        EXPECT_LT(Vector3::Distance(hand->GetPosition(), reach.expectedHand), 1e-3f);
        EXPECT_NEAR(Vector3::Distance(shoulder->GetPosition(), elbow->GetPosition()), 0.5f, 1e-4f)
            << "bones keep length";
        const Vector3 line = (reach.target - shoulder->GetPosition()).Normalized();
        const Vector3 offLine = elbow->GetPosition() - shoulder->GetPosition();
        // Taking away the part along the shoulder-target line leaves the sideways offset of the
        // elbow. The hint is treated the same way, so the dot product compares only the sides they
        // lie on.
        const Vector3 bend = offLine - line * Vector3::Dot(offLine, line);
        const Vector3 hintSide =
            (hint - shoulder->GetPosition()) - line * Vector3::Dot(hint - shoulder->GetPosition(), line);
        // A fully stretched arm has almost no sideways offset, which is why a value just below
        // zero passes.
        EXPECT_GE(Vector3::Dot(bend, hintSide), -1e-4f) << "the elbow bends towards the hint";
    }
}

TEST_F(TwoBoneReachTest, ATurnedBodyStillReachesTheWorldPoint)
{
    body->SetPosition({3, 0, 1});
    body->SetRotation(engine::Quaternion::Euler(0, 120, 15));
    // The offset is in world axes and about 0.67 long, within reach however the body is turned.
    const Vector3 target = shoulder->GetPosition() + Vector3(0.2f, -0.4f, 0.5f);
    engine::TwoBoneReach::Solve(*shoulder, *elbow, *hand, target, shoulder->GetPosition() + Vector3(0, -1, -1));
    EXPECT_LT(Vector3::Distance(hand->GetPosition(), target), 1e-3f);
}

}  // namespace
