/*
 * Checks behaviour tree variables from three sides: nodes that read them through bound fields,
 * code that sets them by name, and nodes that store or compare them. Most tests build a small tree
 * with MakeTree, change a variable, run frames and then look at the value, the probe's lines or
 * the log. The comparison rules are tested without a tree through CompareVariable::Evaluate. The
 * last test puts that comparison in front of a branch, where a new value must interrupt the one
 * that is running.
 */
#include "engine/ai/CompareVariable.h"
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ai_test;
using engine::ai::CompareVariable;
using engine::ai::VariableValue;
using Op = CompareVariable::Operation;
using Lines = std::vector<std::string>;

class VariableTest : public AiFixture
{};

// The bound field must follow the variable while the node runs, not keep the value it had at the
// start: 1.5 in the first frame, then 3.25, then 4.
TEST_F(VariableTest, FieldBoundToAVariableSeesEveryNewValue)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Speed", "type": "Float", "value": 1.5}],
        "root": {"type": "Probe", "fields": {"label": "p", "result": "Running", "seen": {"var": "Speed"}}}})");
    // The awake and start lines come once. The probe stays Running, so later frames add only the
    // update and the value seen.
    EXPECT_EQ(Frame(), (Lines{"p:awake", "p:start", "p:update", "p:seen=1.5"}));
    tree->SetVariableValue("Speed", 3.25f);
    EXPECT_EQ(Frame(), (Lines{"p:update", "p:seen=3.25"}));
    tree->SetVariableValue("Speed", 4);  // an int fits a float variable
    EXPECT_EQ(Frame(), (Lines{"p:update", "p:seen=4"}));
}

// A new name takes its type from the value first stored in it. After that the type is fixed, and a
// value that does not fit is logged and dropped.
TEST_F(VariableTest, SettingAnUndeclaredNameDeclaresItAndAMismatchKeepsTheOldValue)
{
    BehaviorTree* tree =
        MakeTree(R"({"variables": [{"name": "CanThrow", "type": "Bool"}], "root": {"type": "Probe"}})");
    EXPECT_FALSE(tree->HasVariable("HitOrigin"));
    SceneObject* attacker = SceneObject::Create("Attacker");
    tree->SetVariableValue("HitOrigin", attacker);
    ASSERT_TRUE(tree->HasVariable("HitOrigin"));
    EXPECT_EQ(tree->GetVariable("HitOrigin")->GetType(), engine::ai::VariableType::SceneObject);

    // A Float is not turned into a Bool, although an Int is accepted by a Float variable. CanThrow
    // had no initial value, so it must still read false.
    tree->SetVariableValue("CanThrow", 1.0f);
    EXPECT_TRUE(log.HasError("Variable 'CanThrow' is of type Bool; a Float value was not stored."));
    EXPECT_FALSE(*tree->GetVariable("CanThrow")->As<bool>());

    // The cast makes the argument a Behaviour pointer, so the variable is declared as a Behaviour
    // and can be read back below as a Ref to one.
    tree->SetVariableValue("Agent", static_cast<engine::Behaviour*>(tree));
    EXPECT_EQ(tree->GetVariable("Agent")->As<engine::Ref<engine::Behaviour>>()->Get(), tree);
}

// The variable holds a Ref and not a bare pointer. Once the object is gone the Ref gives null,
// while the variable itself stays declared with its type.
TEST_F(VariableTest, ObjectVariableReadsAsNoneOnceItsObjectIsDestroyed)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "TargetObj", "type": "SceneObject"}],
        "root": {"type": "Probe"}})");
    SceneObject* target = SceneObject::Create("Target");
    tree->SetVariableValue("TargetObj", target);
    engine::Destroy(target);
    // The Ref is read only after a frame has passed; the test does not rely on it being null
    // straight after Destroy.
    RunFrames(1);
    EXPECT_EQ(tree->GetVariable("TargetObj")->As<engine::Ref<SceneObject>>()->Get(), nullptr);
}

// The sequence runs all three nodes in one frame. The first copies 30 from Magazine, the second
// stores the int 20 as 20.0, and the third is refused because text does not fit a Float. The
// faulty node comes last since a sequence stops at its first failure; its result becomes the
// tree's, and Health must still be 20 afterwards.
TEST_F(VariableTest, SetVariableStoresAConstantOrAnotherVariable)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [
          {"name": "mBulletCount", "type": "Int", "value": 0}, {"name": "Magazine", "type": "Int", "value": 30},
          {"name": "Health", "type": "Float"}],
        "root": {"type": "Sequence", "children": [
          {"type": "SetVariable", "fields": {"variable": {"var": "mBulletCount"}, "value": {"var": "Magazine"}}},
          {"type": "SetVariable", "fields": {"variable": {"var": "Health"}, "value": 20}},
          {"type": "SetVariable", "name": "Wrong", "fields": {"variable": {"var": "Health"}, "value": "full"}}]}})");
    RunFrames(1);
    EXPECT_EQ(*tree->GetVariable("mBulletCount")->As<int>(), 30);
    EXPECT_EQ(*tree->GetVariable("Health")->As<float>(), 20.0f);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Failure);
    EXPECT_TRUE(log.HasError("SetVariable 'Wrong': variable 'Health' is Float, the value is String; nothing set."));
}

struct CompareCase
{
    VariableValue left;
    CompareVariable::Operation operation;
    VariableValue right;
    bool expected;
};
// Needs no engine fixture, because Evaluate is static and gets both values as arguments.
class CompareVariableTest : public ::testing::TestWithParam<CompareCase>
{};

TEST_P(CompareVariableTest, Relates)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(CompareVariable::Evaluate(c.operation, c.left, c.right), c.expected);
}

// Int and Float are compared as numbers, so 7 equals 7.0 and 20.0 is not less than 20. Other types
// must match before they can be equal, so true does not equal 1, while two empty Refs do. The rows
// have no names and are numbered from 0, so a row put in the middle renames the tests after it.
INSTANTIATE_TEST_SUITE_P(
    Values, CompareVariableTest,
    ::testing::Values(CompareCase{19.5f, Op::Less, 20, true}, CompareCase{20.0f, Op::Less, 20, false},
                      CompareCase{20.0f, Op::LessOrEqual, 20, true}, CompareCase{3, Op::Greater, 2, true},
                      CompareCase{2, Op::GreaterOrEqual, 3, false}, CompareCase{7, Op::Equal, 7.0f, true},
                      CompareCase{true, Op::Equal, true, true}, CompareCase{true, Op::NotEqual, false, true},
                      CompareCase{std::string("a"), Op::Equal, std::string("a"), true},
                      CompareCase{std::string("a"), Op::Less, std::string("b"), false},  // numbers only
                      CompareCase{true, Op::Equal, 1, false},
                      CompareCase{engine::Ref<SceneObject>(), Op::Equal, engine::Ref<SceneObject>(), true}));

// With Health at 50 the condition 50 < 20 fails, so the selector settles on "fight". At 12 it
// holds, and the LowerPriority abort must stop "fight" and start "flee" in that same frame.
TEST_F(VariableTest, CompareVariableGuardsABranch)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Health", "type": "Float", "value": 50}],
        "root": {"type": "Selector", "children": [
          {"type": "Sequence", "abort": "LowerPriority", "children": [
            {"type": "CompareVariable", "fields": {"variable": {"var": "Health"}, "operation": "Less", "value": 20}},
            {"type": "Probe", "fields": {"label": "flee", "result": "Running"}}]},
          {"type": "Probe", "fields": {"label": "fight", "result": "Running"}}]}})");
    // The second frame shows that a condition that is still false leaves the running branch alone.
    RunFrames(2);
    EXPECT_EQ(CountOf("flee:start"), 0);
    tree->SetVariableValue("Health", 12.0f);
    RunFrames(1);
    EXPECT_EQ(CountOf("fight:abort"), 1);
    EXPECT_EQ(CountOf("flee:start"), 1);
}

}  // namespace
