/*
 * Checks how composite and decorator nodes turn their children's results into their own, and over
 * how many ticks. Small helpers assemble the JSON text of a tree out of probes whose result and
 * duration are fixed. The parameterized suites run tables of such trees for a set number of
 * frames, while the single tests follow a few over several ticks. Which children ran is read from
 * the journal's start lines, so a child that was skipped differs from one that ran and failed.
 */
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

// Label and result are pasted between quotes without escaping, so they must not contain quotes or
// backslashes. The runFor number goes in bare.
std::string Probe(const std::string& label, const std::string& result, int runFor = 0)
{
    return R"({"type": "Probe", "fields": {"label": ")" + label + R"(", "result": ")" + result + R"(", "runFor": )" +
           std::to_string(runFor) + "}}";
}

// The children and `fields` are ready-made JSON text, which lets nodes nest by passing one Node
// result as a child of another. The separator is added only once the list has text, so children A
// and B give "A, B" and no children give an empty array.
std::string Node(const std::string& type, const std::vector<std::string>& children, const std::string& fields = "{}")
{
    std::string list;
    for (const std::string& child : children)
        list += (list.empty() ? "" : ", ") + child;
    return R"({"type": ")" + type + R"(", "fields": )" + fields + R"(, "children": [)" + list + "]}";
}

std::string Tree(const std::string& root) { return R"({"root": )" + root + "}"; }

// Children that end at once: which of them run and what the composite returns.
struct InstantCase
{
    const char* composite;
    std::vector<const char*> results;
    TaskStatus expected;
    std::vector<std::string> started;
};

class InstantCompositeTest : public AiFixture, public ::testing::WithParamInterface<InstantCase>
{};

TEST_P(InstantCompositeTest, RunsChildrenInOrderUntilOneDecides)
{
    const InstantCase& c = GetParam();
    std::vector<std::string> children;
    // Labels follow the index, so the results {"Failure", "Success"} become c0 and c1, the names
    // the `started` column uses.
    for (std::size_t i = 0; i < c.results.size(); ++i)
        children.push_back(Probe("c" + std::to_string(i), c.results[i]));
    BehaviorTree* tree = MakeTree(Tree(Node(c.composite, children)));
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), c.expected);
    std::vector<std::string> started;
    // Awake lines are written for children that never run, so only start lines count. "c1:start"
    // is cut at the colon to "c1".
    for (const std::string& line : Journal())
        if (line.ends_with(":start")) started.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(started, c.started);
    EXPECT_FALSE(tree->IsRunning());
}

// With no children a Sequence succeeds and a Selector fails, since nothing failed or succeeded to
// decide otherwise. The Parallel row {"Failure", "Success"} expects only c0: the children start in
// order within the tick, and the first failure decides before c1 gets its turn.
INSTANTIATE_TEST_SUITE_P(
    Composites, InstantCompositeTest,
    ::testing::Values(InstantCase{"Sequence", {"Success", "Success"}, TaskStatus::Success, {"c0", "c1"}},
                      InstantCase{"Sequence", {"Success", "Failure", "Success"}, TaskStatus::Failure, {"c0", "c1"}},
                      InstantCase{"Sequence", {}, TaskStatus::Success, {}},
                      InstantCase{"Selector", {"Failure", "Success", "Success"}, TaskStatus::Success, {"c0", "c1"}},
                      InstantCase{"Selector", {"Failure", "Failure"}, TaskStatus::Failure, {"c0", "c1"}},
                      InstantCase{"Selector", {}, TaskStatus::Failure, {}},
                      InstantCase{"Parallel", {"Success", "Success"}, TaskStatus::Success, {"c0", "c1"}},
                      InstantCase{"Parallel", {"Failure", "Success"}, TaskStatus::Failure, {"c0"}},
                      InstantCase{
                          "ParallelSelector", {"Failure", "Success", "Success"}, TaskStatus::Success, {"c0", "c1"}},
                      InstantCase{"ParallelSelector", {"Failure", "Failure"}, TaskStatus::Failure, {"c0", "c1"}}));

TEST_F(AiFixture, RandomCompositesVisitEveryChildOnceInASeededOrder)
{
    auto orderOf = [&](int seed) {
        // Finished trees from earlier calls stay in the scene and the journal is shared, so it is
        // emptied to leave only the new tree's lines.
        Journal().clear();
        std::vector<std::string> children;
        for (int i = 0; i < 6; ++i)
            children.push_back(Probe("c" + std::to_string(i), "Success"));
        MakeTree(Tree(Node("RandomSequence", children, R"({"useSeed": true, "seed": )" + std::to_string(seed) + "}")),
                 "Random" + std::to_string(seed));
        RunFrames(1);
        std::vector<std::string> started;
        for (const std::string& line : Journal())
            if (line.ends_with(":start")) started.push_back(line.substr(0, line.find(':')));
        return started;
    };
    const auto first = orderOf(7);
    // A second tree with the same seed must repeat the order exactly.
    EXPECT_EQ(first, orderOf(7));
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorting removes the order, so equality here means that none of the six children was left out
    // or run twice.
    EXPECT_EQ(sorted, (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
}

// With runFor 2, "a" is Running for two updates and succeeds on the third; "b" then starts and
// ends within that same tick. The middle frame has no second "a:start", which shows the sequence
// goes back to its running child.
TEST_F(AiFixture, SequenceResumesItsRunningChildNextTick)
{
    BehaviorTree* tree = MakeTree(Tree(Node("Sequence", {Probe("a", "Success", 2), Probe("b", "Success")})));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a:awake", "b:awake", "a:start", "a:update"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a:update"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a:update", "a:end", "b:start", "b:update", "b:end"}));
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
}

// "fails" is Running for two ticks and fails on the third, so the parallel is still undecided
// after two frames. On the third it ends "long", which would never finish by itself.
TEST_F(AiFixture, ParallelFailsAsSoonAsOneChildFailsAndStopsTheOthers)
{
    BehaviorTree* tree = MakeTree(
        Tree(Node("Parallel", {Probe("long", "Running"), Probe("fails", "Failure", 2), Probe("ok", "Success")})));
    RunFrames(2);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    EXPECT_EQ(CountOf("ok:end"), 1);  // finished on the first tick and is not run again
    EXPECT_EQ(CountOf("ok:start"), 1);
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Failure);
    EXPECT_EQ(CountOf("long:end"), 1);
    EXPECT_EQ(CountOf("long:abort"), 0);  // a parallel's stop is no conditional abort
}

// "slow" needs runFor + 1 = 4 updates, so three frames leave the parallel Running and the fourth
// completes it. "fast" finished on the first tick and must not start again while the parallel
// waits.
TEST_F(AiFixture, ParallelSucceedsWhenTheLastChildSucceeds)
{
    BehaviorTree* tree = MakeTree(Tree(Node("Parallel", {Probe("slow", "Success", 3), Probe("fast", "Success")})));
    RunFrames(3);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
    EXPECT_EQ(CountOf("fast:start"), 1);
}

// An early failure does not decide this node: "fails" ends on tick one and is not retried. "wins"
// is Running once and succeeds on tick two, which ends "long".
TEST_F(AiFixture, ParallelSelectorSucceedsWithTheFirstSuccessAndStopsTheOthers)
{
    BehaviorTree* tree = MakeTree(Tree(
        Node("ParallelSelector", {Probe("fails", "Failure"), Probe("wins", "Success", 1), Probe("long", "Running")})));
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
    EXPECT_EQ(CountOf("long:end"), 1);
    EXPECT_EQ(CountOf("fails:start"), 1);
}

// Decorators over one child: the child's results over successive ticks, and what the decorator makes of them.
struct DecoratorCase
{
    // Becomes the test's name, so it must be unique in the table and use only letters and digits.
    const char* name;
    std::string tree;
    int frames;
    TaskStatus expected;
    // Counts starts of the probe labelled "c", so the tree in each row has to use that label.
    int childRuns;
};

class DecoratorTest : public AiFixture, public ::testing::WithParamInterface<DecoratorCase>
{};

TEST_P(DecoratorTest, MapsOrRepeatsItsChild)
{
    const DecoratorCase& c = GetParam();
    BehaviorTree* tree = MakeTree(c.tree);
    RunFrames(c.frames);
    EXPECT_EQ(tree->GetStatus(), c.expected);
    EXPECT_EQ(CountOf("c:start"), c.childRuns);
}

// The frame count picks the moment to look. A Repeater with count 3 is still Running after 2
// frames with 2 starts, and succeeds after 3. The inverter's child with runFor 3 has been Running
// for all three frames, so there is no result to invert yet. With endOnFailure, the first failure
// ends the repeater although 4 of its 5 runs remain.
INSTANTIATE_TEST_SUITE_P(
    Decorators, DecoratorTest,
    ::testing::Values(
        DecoratorCase{"InverterOfSuccess", Tree(Node("Inverter", {Probe("c", "Success")})), 1, TaskStatus::Failure, 1},
        DecoratorCase{"InverterOfFailure", Tree(Node("Inverter", {Probe("c", "Failure")})), 1, TaskStatus::Success, 1},
        DecoratorCase{"InverterWaitsForItsChild", Tree(Node("Inverter", {Probe("c", "Failure", 3)})), 3,
                      TaskStatus::Running, 1},
        DecoratorCase{"ReturnSuccess", Tree(Node("ReturnSuccess", {Probe("c", "Failure")})), 1, TaskStatus::Success, 1},
        DecoratorCase{"ReturnFailure", Tree(Node("ReturnFailure", {Probe("c", "Success")})), 1, TaskStatus::Failure, 1},
        // A child that ends at once runs again in the next tick, never twice in one.
        DecoratorCase{"RepeaterRunsOncePerTick", Tree(Node("Repeater", {Probe("c", "Success")}, R"({"count": 3})")), 2,
                      TaskStatus::Running, 2},
        DecoratorCase{"RepeaterEndsAfterCount", Tree(Node("Repeater", {Probe("c", "Success")}, R"({"count": 3})")), 3,
                      TaskStatus::Success, 3},
        DecoratorCase{"RepeaterEndsOnFailure",
                      Tree(Node("Repeater", {Probe("c", "Failure")}, R"({"count": 5, "endOnFailure": true})")), 1,
                      TaskStatus::Failure, 1},
        DecoratorCase{"RepeatForeverNeverSpins",
                      Tree(Node("Repeater", {Probe("c", "Success")}, R"({"repeatForever": true})")), 10,
                      TaskStatus::Running, 10},
        DecoratorCase{"UntilSuccessRepeatsFailures", Tree(Node("UntilSuccess", {Probe("c", "Failure")})), 4,
                      TaskStatus::Running, 4},
        DecoratorCase{"UntilFailureEndsOnFailure", Tree(Node("UntilFailure", {Probe("c", "Failure")})), 1,
                      TaskStatus::Failure, 1}),
    [](const ::testing::TestParamInfo<DecoratorCase>& info) { return std::string(info.param.name); });

// The skill runs in the first frame and its 1 s cooldown starts when it ends. After 0.9 s it is
// still blocked, so its count stays at 1 while "other" runs; the bound of 8 leaves a tick of slack
// in about nine. Another 0.3 s makes 1.2 s, past the first cooldown but well inside the second, so
// exactly one more start is expected.
TEST_F(AiFixture, CooldownFailsUntilItsDurationHasPassedSinceTheChildEnded)
{
    // The selector falls back to "other" while the cooldown holds; the tree runs again every tick.
    BehaviorTree* tree =
        MakeTree(Tree(Node("Selector", {Node("Cooldown", {Probe("skill", "Success")}, R"({"duration": 1.0})"),
                                        Probe("other", "Success")})));
    // Without this the tree would finish in its first frame and never try the cooldown again.
    tree->restartWhenComplete = true;
    RunFrames(1);
    EXPECT_EQ(CountOf("skill:start"), 1);
    RunFor(0.9f, 0.1f);
    EXPECT_EQ(CountOf("skill:start"), 1);
    EXPECT_GE(CountOf("other:start"), 8);
    RunFor(0.3f, 0.1f);
    EXPECT_EQ(CountOf("skill:start"), 2);
}

}  // namespace
