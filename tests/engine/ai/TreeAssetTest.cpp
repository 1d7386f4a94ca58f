/*
 * Checks how behaviour tree, state machine and state graph assets are read from JSON, with faulty
 * text as well as with values that must arrive intact. A table-driven test parses each faulty
 * asset, runs it on a body if it loads, and then looks for its message in the fixture's log. The
 * other tests get their trees from MakeTree, or give a machine or graph a resource path or JSON
 * text. They then advance frames and read back variables, state names, the log or a debug dump.
 */
#include "engine/ai/AiDebug.h"
#include "engine/ai/StateGraph.h"
#include "engine/ai/StateMachine.h"
#include "engine/ai/StateMachineAsset.h"
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ai_test;

// Faulty assets: each is reported with one error line and what is done instead, and the rest still works.
struct BadAssetCase
{
    // Becomes the last part of the test's name through the lambda below, so it must be unique
    // among the rows and hold only letters, digits and underscores.
    const char* name;
    const char* json;
    // Text that must turn up in the error log. Some rows include the asset or node name, others
    // give just the telling part of the message.
    const char* error;
    // False where Parse must return null, as for broken JSON or a missing root. True where the
    // fault is replaced by a fallback and the asset is still usable.
    bool loads;
};

// WithParamInterface is used instead of TestWithParam because AiFixture already is a test fixture;
// TestWithParam would bring in a second testing::Test base.
class BadTreeAssetTest : public AiFixture, public ::testing::WithParamInterface<BadAssetCase>
{};

// The log is searched only after the frames have run, so a message counts whether it was written
// while parsing or while the tree was being set up and run.
TEST_P(BadTreeAssetTest, IsReportedAndFallsBack)
{
    const BadAssetCase& c = GetParam();
    const auto asset = engine::ai::TreeAsset::Parse("Test/Bad", c.json);
    // EXPECT and not ASSERT: with a wrong load result the log is still checked, and the condition
    // below keeps a null asset away from the tree.
    EXPECT_EQ(asset != nullptr, c.loads);
    if (asset) {
        auto* tree = SceneObject::Create("Body")->AddComponent<BehaviorTree>();
        tree->SetAsset(asset);
        RunFrames(2);
    }
    // On a mismatch the first logged error is printed, or "no error" when the log is empty, which
    // keeps the front() call off an empty list.
    EXPECT_TRUE(log.HasError(c.error)) << (log.Errors().empty() ? "no error" : log.Errors().front());
}

// Each row holds one fault, so its message can be traced to one cause. A fallback takes what it
// can from the context: waitTime is a Float field, so the undeclared variable T bound to it is
// declared as Float. Where T is declared as Bool, the clash is reported instead. In UnknownType
// the path 'Selector/Nope' shows how a node is located in the message, from the root down.
INSTANTIATE_TEST_SUITE_P(
    Trees, BadTreeAssetTest,
    ::testing::Values(
        BadAssetCase{"NotJson", "{root", "Asset 'Test/Bad' is not valid JSON", false},
        BadAssetCase{"NoRoot", R"({"variables": []})", "Tree 'Test/Bad' has no \"root\" node", false},
        BadAssetCase{"UnknownType", R"({"root": {"type": "Selector", "children": [{"type": "Nope"}]}})",
                     "node 'Selector/Nope' (Nope): no task class has this type; the node fails", true},
        BadAssetCase{"DecoratorWithoutChild", R"({"root": {"type": "Inverter"}})",
                     "a decorator needs one child; the node fails", true},
        BadAssetCase{"LeafWithChildren", R"({"root": {"type": "Wait", "children": [{"type": "Wait"}]}})",
                     "a leaf has no children; they are ignored", true},
        BadAssetCase{"AbortOnALeaf", R"({"root": {"type": "Wait", "abort": "Self"}})",
                     "only composites take an abort type; ignored", true},
        BadAssetCase{"AbortOnAParallel", R"({"root": {"type": "Parallel", "abort": "Both", "children": []}})",
                     "parallel composites take no abort type; ignored", true},
        BadAssetCase{"UnknownAbort", R"({"root": {"type": "Sequence", "abort": "Sometimes"}})",
                     "unknown abort type 'Sometimes'; None is used", true},
        BadAssetCase{"UnknownField", R"({"root": {"type": "Wait", "fields": {"waitTme": 2}}})",
                     "unknown field 'waitTme'; ignored", true},
        BadAssetCase{"WrongConstant", R"({"root": {"type": "Wait", "fields": {"waitTime": "long"}}})",
                     "field 'waitTime' needs a Float constant or a variable", true},
        BadAssetCase{"UndeclaredVariable", R"({"root": {"type": "Wait", "fields": {"waitTime": {"var": "T"}}}})",
                     "binds to variable 'T', which the asset does not declare; declared as Float", true},
        BadAssetCase{"MistypedVariable", R"({"variables": [{"name": "T", "type": "Bool"}],
            "root": {"type": "Wait", "fields": {"waitTime": {"var": "T"}}}})",
                     "is a Float field; variable 'T' is a Bool", true},
        BadAssetCase{"PlainFieldBound", R"({"variables": [{"name": "S", "type": "Int"}],
            "root": {"type": "RandomSelector", "fields": {"seed": {"var": "S"}}}})",
                     "is a plain field and takes a constant, not a variable", true},
        BadAssetCase{"BadVariable", R"({"variables": [{"name": "X", "type": "Colour"}], "root": {"type": "Wait"}})",
                     "a variable needs a \"name\" and a known \"type\"; skipped", true},
        BadAssetCase{"BadInitialValue", R"({"variables": [{"name": "X", "type": "Int", "value": "one"}],
            "root": {"type": "Wait"}})",
                     "the value of variable 'X' is not a Int; the default is used", true}),
    [](const ::testing::TestParamInfo<BadAssetCase>& info) { return std::string(info.param.name); });

// The unknown node counts as a failed child, so the selector moves on to the probe within the same
// frame; one frame is enough to see it start.
TEST_F(AiFixture, UnknownNodeFailsButTheRestOfTheTreeRuns)
{
    BehaviorTree* tree =
        MakeTree(R"({"root": {"type": "Selector", "children": [{"type": "Nope"}, {"type": "Probe", "fields":
        {"label": "next", "result": "Running"}}]}})");
    RunFrames(1);
    EXPECT_EQ(CountOf("next:start"), 1);
    // The dump indents by two spaces a level. Probe must follow directly below Selector, so the
    // failed Nope may not have a line between them.
    EXPECT_NE(tree->Dump().find("  Selector\n    Probe\n"), std::string::npos) << tree->Dump();
}

// Covers the accepted spellings of a value: a vector as an array or as an object with x, y and z,
// an empty list, and a number with a decimal point for an Int.
TEST_F(AiFixture, VectorAndListConstantsAndVariableDefaultsLoad)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [
        {"name": "Offset", "type": "Vector3", "value": [0, 1.5, 0]},
        {"name": "At", "type": "Vector3", "value": {"x": 1, "y": 2, "z": 3}},
        {"name": "Points", "type": "SceneObjectList", "value": []},
        {"name": "Count", "type": "Int", "value": 4.0},
        {"name": "Name", "type": "String", "value": "Bot"}], "root": {"type": "Wait"}})");
    EXPECT_EQ(*tree->GetVariable("Offset")->As<engine::Vector3>(), engine::Vector3(0, 1.5f, 0));
    EXPECT_EQ(*tree->GetVariable("At")->As<engine::Vector3>(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(tree->GetVariable("Points")->As<engine::ai::SceneObjectList>()->empty());
    // 4.0 has no fraction, so it is stored as the int 4 and not refused as the text "one" is in
    // the table above.
    EXPECT_EQ(*tree->GetVariable("Count")->As<int>(), 4);
    EXPECT_EQ(*tree->GetVariable("Name")->As<std::string>(), "Bot");
    // The values alone would not show a complaint, so this makes sure that none of these spellings
    // is reported as a fault.
    EXPECT_TRUE(log.Errors().empty());
}

// The machine gets nothing but a path and must have loaded and entered its start state after one
// frame, while the graph is loaded by a direct call.
TEST_F(AiFixture, MachinesAndGraphsLoadFromTheirResourcePaths)
{
    auto* machine = SceneObject::Create("Bot")->AddComponent<engine::ai::StateMachine>();
    machine->machinePath = "BehaviorTrees/Test/SkillMachine";
    RunFrames(1);
    EXPECT_EQ(machine->GetActiveStateName(), "Idle");
    machine->SendEvent("Throw");  // a state without actions finishes at once
    // Read with no frame in between: whatever state the event enters must have been left again
    // before SendEvent returned.
    EXPECT_EQ(machine->GetActiveStateName(), "Idle");

    const auto graphAsset = engine::ai::StateGraphAsset::Load("BehaviorTrees/Test/GuardGraph");
    // ASSERT, because the next line dereferences the asset.
    ASSERT_NE(graphAsset, nullptr);
    EXPECT_EQ(engine::ai::StateGraph::Instantiate(*graphAsset)->GetStartState()->GetName(), "Patrol");
    // A path that leads to nothing gives null and an error that repeats the full path.
    EXPECT_EQ(engine::ai::StateGraphAsset::Load("BehaviorTrees/Test/Nothing"), nullptr);
    EXPECT_TRUE(log.HasError("State graph 'BehaviorTrees/Test/Nothing' was not found or did not load."));
}

// Compares the whole dump, so the order of the blocks, the indentation and the line ends all
// count. A tree without a "group" is shown as group 0, and a node with its own name has its type
// in brackets, as in "Guard (Probe)".
TEST_F(AiFixture, BodyDumpListsEveryTreeAndMachine)
{
    SceneObject* body = SceneObject::Create("Bot");
    MakeTree(R"({"name": "Main", "root": {"type": "Probe", "name": "Guard", "fields": {"result": "Running"}}})", "",
             body);
    BehaviorTree* runaway = MakeTree(R"({"name": "Flee", "group": 1, "root": {"type": "Probe"}})", "", body);
    // Disabled before the first frame, so the tree is listed as Inactive and has no node lines
    // below its heading.
    runaway->SetEnabled(false);
    auto* machine = body->AddComponent<engine::ai::StateMachine>();
    machine->SetAsset(engine::ai::StateMachineAsset::Parse("Test/Skill", R"({"name": "Skill",
        "states": [{"name": "Idle"}]})"));
    RunFrames(1);
    EXPECT_EQ(engine::ai::DumpAi(*body), "Tree 'Main' (group 0) on 'Bot': Running\n"
                                         "  Guard (Probe)\n"
                                         "Tree 'Flee' (group 1) on 'Bot': Inactive\n"
                                         "Machine 'Skill' on 'Bot': state 'Idle'\n");
}

}  // namespace
