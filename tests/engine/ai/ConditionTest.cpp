/*
 * Checks the sight, distance and chance conditions by making the condition the root of a small
 * tree and reading the tree's status after one frame. Place and AddWall set up the scene first,
 * then Check builds the tree from JSON, moves its body and runs the frame. A condition that
 * returns an object writes it to the tree variable "Found", which the fixture reads back. Objects
 * carry tags so that a test can mix wanted and unwanted candidates.
 */
#include "engine/ai/CanSeeObject.h"
#include "engine/ai/WithinDistance.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_test;
using engine::Ref;
using engine::Vector3;

SceneObject* Place(const std::string& name, Vector3 position, const std::string& tag = "Untagged")
{
    SceneObject* object = SceneObject::Create(name);
    object->GetTransform()->SetPosition(position);
    object->SetTag(tag);
    return object;
}

void AddWall(Vector3 position, Vector3 size)
{
    // The wall keeps the default tag, so a search for "Player" can't return it; it matters through
    // its collider alone.
    auto* box = Place("Wall", position)->AddComponent<engine::BoxCollider>();
    box->size = size;
}

// The game's kind of change: the reach comes from code at start, not from the asset.
class ReachFromCode : public engine::ai::WithinDistance
{
protected:
    void OnStart() override
    {
        // This must come before the base call: the stock start then works with 12 instead of the
        // asset's value.
        magnitude.SetValue(12.0f);
        WithinDistance::OnStart();
    }
};

class ConditionTest : public AiFixture
{
protected:
    // A tree whose root is the condition: its status after one frame is the condition's result.
    TaskStatus Check(const std::string& type, const std::string& fields, Vector3 at = Vector3::Zero())
    {
        // Both strings are pasted in unescaped, so `fields` must be a complete JSON object.
        // "Found" is declared even when the fields don't bind it.
        tree = MakeTree(R"({"variables": [{"name": "Found", "type": "SceneObject"}],
            "root": {"type": ")" +
                            type + R"(", "fields": )" + fields + "}}",
                        "Looker");
        // The body has to be moved before the frame runs, because the condition measures from it.
        tree->GetTransform()->SetPosition(at);
        RunFrames(1);
        return tree->GetStatus();
    }
    // Call this after Check; until then `tree` is null.
    SceneObject* Found() { return tree->GetVariable("Found")->As<Ref<SceneObject>>()->Get(); }

    BehaviorTree* tree = nullptr;
};

TEST_F(ConditionTest, WithinDistanceFindsTheNearestTaggedObjectInsideTheMagnitude)
{
    // Also in reach (9 < 10) and created first, so returning the first match would not pass.
    // "Other" is nearer than both but has the wrong tag.
    Place("Far", Vector3(0, 0, 9), "Player");
    SceneObject* near = Place("Near", Vector3(4, 0, 0), "Player");
    Place("Other", Vector3(1, 0, 0), "Enemy");
    EXPECT_EQ(
        Check("WithinDistance", R"({"targetTag": "Player", "magnitude": 10, "returnedObject": {"var": "Found"}})"),
        TaskStatus::Success);
    EXPECT_EQ(Found(), near);
}

TEST_F(ConditionTest, WithinDistanceFailsAtExactlyTheMagnitude)
{
    // Distance and magnitude are both exactly 5, so the comparison has to be strict.
    Place("Edge", Vector3(5, 0, 0), "Player");
    EXPECT_EQ(Check("WithinDistance", R"({"targetTag": "Player", "magnitude": 5})"), TaskStatus::Failure);
}

TEST_F(ConditionTest, WithinDistanceIgnoresItsOwnBodyAndInactiveObjects)
{
    Place("Hidden", Vector3(1, 0, 0), "Player")->SetActive(false);
    tree = MakeTree(R"({"root": {"type": "WithinDistance", "fields": {"targetTag": "Player"}}})", "Self");
    // The tree's own body now matches the tag at distance 0 and would win any search that did not
    // leave it out.
    tree->GetSceneObject()->SetTag("Player");
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Failure);
}

TEST_F(ConditionTest, WithinDistanceWithLineOfSightIsBlockedByAWall)
{
    Place("Target", Vector3(0, 0, 6), "Player");
    // The target is 6 away with a reach of 10, so only the wall at z = 3 can make the condition
    // fail.
    AddWall(Vector3(0, 0, 3), Vector3(4, 4, 0.5f));
    EXPECT_EQ(Check("WithinDistance", R"({"targetTag": "Player", "magnitude": 10, "lineOfSight": true})"),
              TaskStatus::Failure);
}

TEST_F(ConditionTest, DerivedConditionMayChangeTheMagnitudeBeforeTheStockStart)
{
    engine::ai::TaskRegistry::Register<ReachFromCode>("ReachFromCode");
    // A distance of 11 is outside the asset's magnitude of 1 but inside the 12 set in code.
    Place("Target", Vector3(0, 0, 11), "Player");
    EXPECT_EQ(Check("ReachFromCode", R"({"targetTag": "Player", "magnitude": 1})"), TaskStatus::Success);
}

TEST_F(ConditionTest, WithinDistanceTakesAnObjectOrAListToo)
{
    SceneObject* single = Place("Single", Vector3(2, 0, 0));
    tree = MakeTree(R"({"variables": [{"name": "Target", "type": "SceneObject"}, {"name": "Points",
        "type": "SceneObjectList"}, {"name": "Found", "type": "SceneObject"}],
        "root": {"type": "Sequence", "children": [
          {"type": "WithinDistance", "fields": {"targetObject": {"var": "Target"}, "magnitude": 3}},
          {"type": "WithinDistance", "fields": {"targetObjects": {"var": "Points"}, "magnitude": 3,
            "returnedObject": {"var": "Found"}}}]}})");
    SceneObject* listed = Place("Listed", Vector3(0, 0, -2.5f));
    tree->SetVariableValue("Target", single);
    // "Away" comes first in the list but is 9 away; "Listed" is 2.5 away, inside the magnitude of
    // 3. The sequence succeeds only if both conditions do.
    tree->SetVariableValue(
        "Points", engine::ai::SceneObjectList{Ref<SceneObject>(Place("Away", {9, 0, 0})), Ref<SceneObject>(listed)});
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
    EXPECT_EQ(tree->GetVariable("Found")->As<Ref<SceneObject>>()->Get(), listed);
}

// The looker stands at the origin facing +Z with a 90-degree view.
struct SightCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Vector3 target;
    bool wall;
    bool expected;
};

class CanSeeObjectTest : public ConditionTest, public ::testing::WithParamInterface<SightCase>
{};

TEST_P(CanSeeObjectTest, SeesInsideTheViewConeWhenNothingBlocks)
{
    const SightCase& c = GetParam();
    Place("Target", c.target, "Player");
    // The wall at z = 4 hides a target at z = 8 but lies behind one at z = 2.
    if (c.wall) AddWall(Vector3(0, 0, 4), Vector3(6, 4, 0.5f));
    EXPECT_EQ(Check("CanSeeObject", R"({"targetTag": "Player", "fieldOfViewAngle": 90, "viewDistance": 20,
        "returnedObject": {"var": "Found"}})") == TaskStatus::Success,
              c.expected);
}

// A 90-degree view reaches 45 degrees to either side. (5, 0, 8) is about 32 degrees off the axis
// and seen; (9, 0, 8) is about 48 degrees off and missed, though its distance of about 12 is
// within 20.
INSTANTIATE_TEST_SUITE_P(Sight, CanSeeObjectTest,
                         ::testing::Values(SightCase{"Ahead", {0, 0, 8}, false, true},
                                           SightCase{"InsideTheCone", {5, 0, 8}, false, true},
                                           SightCase{"OutsideTheCone", {9, 0, 8}, false, false},
                                           SightCase{"Behind", {0, 0, -8}, false, false},
                                           SightCase{"TooFar", {0, 0, 25}, false, false},
                                           SightCase{"BehindAWall", {0, 0, 8}, true, false},
                                           SightCase{"BeforeTheWall", {0, 0, 2}, true, true}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

TEST_F(ConditionTest, CanSeeObjectReturnsTheOneNearestTheViewCentre)
{
    // About 31 degrees off the axis at distance 5.8, against 3 degrees at distance 9 for "Centre":
    // the angle decides, not the distance.
    Place("Side", Vector3(3, 0, 5), "Player");
    SceneObject* centre = Place("Centre", Vector3(0.5f, 0, 9), "Player");
    EXPECT_EQ(Check("CanSeeObject", R"({"targetTag": "Player", "returnedObject": {"var": "Found"}})"),
              TaskStatus::Success);
    EXPECT_EQ(Found(), centre);
}

TEST_F(ConditionTest, TargetHitByTheSightRayCountsAsSeen)
{
    SceneObject* target = Place("Target", Vector3(0, 0, 8), "Player");
    // The ray now ends on the target's own collider, which must not count as an obstacle.
    target->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(Check("CanSeeObject", R"({"targetTag": "Player"})"), TaskStatus::Success);
}

TEST_F(ConditionTest, RandomProbabilityNeverAlwaysOrAboutAsOftenAsItsChance)
{
    struct Case
    {
        const char* chance;
        int low, high;  // successes of 200 checks
    };
    // For 0.25 the expected count is 200 * 0.25 = 50 with a standard deviation of about 6, so 25
    // to 75 leaves some four deviations on each side and a chance failure is very rare.
    for (const Case c : {Case{"0", 0, 0}, Case{"1", 200, 200}, Case{"0.25", 25, 75}}) {
        int successes = 0;
        for (int i = 0; i < 200; ++i) {
            const bool hit = Check("RandomProbability", std::string(R"({"successProbability": )") + c.chance + "}") ==
                             TaskStatus::Success;
            successes += hit ? 1 : 0;
            // Check makes a new body on each call, so the old one is removed to keep 600 of them
            // from piling up.
            engine::Destroy(tree->GetSceneObject());
        }
        EXPECT_GE(successes, c.low) << c.chance;
        EXPECT_LE(successes, c.high) << c.chance;
    }
}

}  // namespace
