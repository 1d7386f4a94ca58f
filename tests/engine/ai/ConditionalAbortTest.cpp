/*
 * Checks when a changed condition may interrupt a branch that is already running. Most tests build
 * a selector with a guarded "attack" sequence above "patrol", change the variable "Seen" between
 * frames and compare what the tasks wrote to the journal. The attack and patrol probes stay
 * Running, so a switch between them can come only from an abort. The last two tests use deeper
 * trees to check when a watch has to end.
 */
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ai_test;
using Lines = std::vector<std::string>;

// Selector: [Sequence(<abort>): [seen?, attack], patrol]; the variable "Seen" drives the condition.
std::string GuardedTree(const char* abort, bool seen, const char* condition = nullptr)
{
    // The text becomes the first child of the sequence, so a custom condition must be one complete
    // JSON node.
    const std::string check =
        condition ? condition : R"({"type": "ProbeCondition", "fields": {"label": "seen", "value": {"var": "Seen"}}})";
    return std::string(R"({"variables": [{"name": "Seen", "type": "Bool", "value": )") + (seen ? "true" : "false") +
           R"(}], "root": {"type": "Selector", "children": [
             {"type": "Sequence", "abort": ")" +
           abort + R"(", "children": [)" + check + R"(,
               {"type": "Probe", "fields": {"label": "attack", "result": "Running"}}]},
             {"type": "Probe", "fields": {"label": "patrol", "result": "Running"}}]}})";
}

class ConditionalAbortTest : public AiFixture
{};

TEST_F(ConditionalAbortTest, LowerPrioritySwitchesBranchWhenItsConditionTurnsTrue)
{
    BehaviorTree* tree = MakeTree(GuardedTree("LowerPriority", false));
    // Both probes awake before anything runs, even "attack", which is never started in this frame.
    // The failed check then lets the selector fall through to "patrol".
    EXPECT_EQ(Frame(), (Lines{"attack:awake", "patrol:awake", "seen:check", "patrol:start", "patrol:update"}));
    // The guard is asked again before the running task updates; its answer is still false, so
    // nothing is cut.
    EXPECT_EQ(Frame(), (Lines{"seen:check", "patrol:update"}));

    tree->SetVariableValue("Seen", true);
    // The first check is the watch noticing the change. The second is the sequence running its
    // children from the start after "patrol" has been aborted and ended.
    EXPECT_EQ(Frame(),
              (Lines{"seen:check", "patrol:abort", "patrol:end", "seen:check", "attack:start", "attack:update"}));

    // Lower priority only: once its own branch runs, the condition is no longer watched.
    tree->SetVariableValue("Seen", false);
    // The missing "seen:check" is the point: "attack" runs on although its condition is now false.
    EXPECT_EQ(Frame(), (Lines{"attack:update"}));
}

TEST_F(ConditionalAbortTest, SelfAbortEndsItsOwnBranchWhenItsConditionTurnsFalse)
{
    BehaviorTree* tree = MakeTree(GuardedTree("Self", true));
    RunFrames(1);
    EXPECT_EQ(CountOf("attack:start"), 1);

    // Self only: while "patrol" would run instead, nothing watches the condition; here it still holds.
    tree->SetVariableValue("Seen", false);
    // The watch sees the change and ends "attack"; the second check fails the sequence in its
    // normal run, and the selector moves on to "patrol" within the same frame.
    EXPECT_EQ(Frame(),
              (Lines{"seen:check", "attack:abort", "attack:end", "seen:check", "patrol:start", "patrol:update"}));
    tree->SetVariableValue("Seen", true);
    EXPECT_EQ(Frame(), (Lines{"patrol:update"}));
}

TEST_F(ConditionalAbortTest, BothWatchesInEitherDirection)
{
    BehaviorTree* tree = MakeTree(GuardedTree("Both", false));
    RunFrames(1);
    tree->SetVariableValue("Seen", true);
    RunFrames(1);
    EXPECT_EQ(CountOf("patrol:abort"), 1);
    EXPECT_EQ(CountOf("attack:start"), 1);
    tree->SetVariableValue("Seen", false);
    RunFrames(1);
    EXPECT_EQ(CountOf("attack:abort"), 1);
    // One start in the first frame and one after "attack" was cut off.
    EXPECT_EQ(CountOf("patrol:start"), 2);
}

TEST_F(ConditionalAbortTest, WithoutAnAbortTypeTheRunningBranchKeepsGoing)
{
    BehaviorTree* tree = MakeTree(GuardedTree("None", false));
    RunFrames(1);
    tree->SetVariableValue("Seen", true);
    // An exact match also shows that the condition isn't even asked while "patrol" runs.
    EXPECT_EQ(Frame(), (Lines{"patrol:update"}));
}

TEST_F(ConditionalAbortTest, ConditionUnderADecoratorIsWatchedToo)
{
    // The inverter makes the guard hold while "Seen" is false. The tree therefore starts with
    // "Seen" true to reach "patrol", and turning it false triggers the abort.
    const char* notSeen = R"({"type": "Inverter", "children": [
        {"type": "ProbeCondition", "fields": {"label": "seen", "value": {"var": "Seen"}}}]})";
    BehaviorTree* tree = MakeTree(GuardedTree("LowerPriority", true, notSeen));
    RunFrames(1);
    EXPECT_EQ(CountOf("patrol:start"), 1);
    tree->SetVariableValue("Seen", false);
    RunFrames(1);
    EXPECT_EQ(CountOf("patrol:abort"), 1);
    EXPECT_EQ(CountOf("attack:start"), 1);
}

TEST_F(ConditionalAbortTest, AGuardOfALowerBranchNeverInterruptsTheHigherBranchThatAbortedIt)
{
    // Selector: [Sequence(LowerPriority): [empty?, reload], Sequence(Both): [seen?, attack], patrol]. The emptied
    // magazine cuts the attack short; losing sight of the target meanwhile must not cut the reload short.
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Empty", "type": "Bool"},
                                                    {"name": "Seen", "type": "Bool", "value": true}],
        "root": {"type": "Selector", "children": [
          {"type": "Sequence", "abort": "LowerPriority", "children": [
            {"type": "ProbeCondition", "fields": {"label": "empty", "value": {"var": "Empty"}}},
            {"type": "Probe", "fields": {"label": "reload", "result": "Running"}}]},
          {"type": "Sequence", "abort": "Both", "children": [
            {"type": "ProbeCondition", "fields": {"label": "seen", "value": {"var": "Seen"}}},
            {"type": "Probe", "fields": {"label": "attack", "result": "Running"}}]},
          {"type": "Probe", "fields": {"label": "patrol", "result": "Running"}}]}})");
    RunFrames(1);
    // "Empty" had no value and counted as false, so "attack" was running. Its guard sits in a
    // higher branch and may now interrupt it.
    tree->SetVariableValue("Empty", true);
    RunFrames(1);
    EXPECT_EQ(CountOf("attack:abort"), 1);
    EXPECT_EQ(CountOf("reload:start"), 1);
    tree->SetVariableValue("Seen", false);
    // If the second sequence were still watched for its "Both" abort, losing "Seen" would add a
    // "seen:check" here or cut "reload". The first guard is silent too, since its own branch is
    // the one running.
    EXPECT_EQ(Frame(), (Lines{"reload:update"}));
}

TEST_F(ConditionalAbortTest, LowerPriorityWatchIsOverOnceTheParentHasEnded)
{
    // Sequence: [Selector: [Sequence(LowerPriority): [seen?, attack], fallback], patrol]. When the inner selector
    // has succeeded through "fallback", the outer sequence runs "patrol" and the inner guard no longer applies.
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Seen", "type": "Bool"}],
        "root": {"type": "Sequence", "children": [
          {"type": "Selector", "children": [
            {"type": "Sequence", "abort": "LowerPriority", "children": [
              {"type": "ProbeCondition", "fields": {"label": "seen", "value": {"var": "Seen"}}},
              {"type": "Probe", "fields": {"label": "attack", "result": "Running"}}]},
            {"type": "Probe", "fields": {"label": "fallback"}}]},
          {"type": "Probe", "fields": {"label": "patrol", "result": "Running"}}]}})");
    // "fallback" finishes within this frame, so the inner selector succeeds and the outer sequence
    // reaches "patrol" at once.
    RunFrames(1);
    EXPECT_EQ(CountOf("patrol:start"), 1);
    tree->SetVariableValue("Seen", true);
    // A watch that outlived its selector would check "seen" here and pull the tree back to
    // "attack".
    EXPECT_EQ(Frame(), (Lines{"patrol:update"}));
}

}  // namespace
