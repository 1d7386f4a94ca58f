/*
 * Checks the life cycle of a BehaviorTree component: when it loads, starts, pauses, stops,
 * restarts and is copied, and what happens when a task disables, destroys or throws from inside
 * its own tick. A test builds a tree from inline JSON or a resource path, drives it with whole
 * frames or direct calls, then reads the tree's status, variables and log, or the journal its
 * tasks wrote. Calls made between frames matter, because several tests tell an effect that is
 * immediate from one that waits for the next tick.
 */
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ai_test;
using engine::Ref;
using Lines = std::vector<std::string>;

// Counts its own starts in a private field, which must survive restarts of the tree.
class CountingTask : public engine::ai::Action
{
protected:
    // The number tells a kept task object from a rebuilt one, which would write #1 again.
    void OnStart() override { Journal().push_back("count:start#" + std::to_string(++starts)); }
    TaskStatus OnUpdate() override { return TaskStatus::Running; }

private:
    int starts = 0;
};

// Kills its own body from inside the tick: disables the tree, destroys the body, and (with `stop`) also stops it.
class KillerTask : public engine::ai::Action
{
public:
    bool disable = true;
    void DeclareFields(engine::ai::FieldList& fields) override { fields.Add("disable", disable); }

protected:
    TaskStatus OnUpdate() override
    {
        Journal().push_back("killer:update");
        if (disable) GetBehavior().SetEnabled(false);
        engine::Destroy(GetSceneObject());
        // With `disable` off the node reports Running, so its end line can come only from the tree
        // being stopped, not from the node finishing.
        return disable ? TaskStatus::Success : TaskStatus::Running;
    }
    void OnEnd() override { Journal().push_back("killer:end"); }
};

class ThrowingTask : public engine::ai::Action
{
protected:
    TaskStatus OnUpdate() override { throw std::runtime_error("boom"); }
};

class BehaviorTreeTest : public AiFixture
{
protected:
    // Runs after the base constructor, so the type names are known before a test body parses JSON
    // that uses them.
    BehaviorTreeTest()
    {
        engine::ai::TaskRegistry::Register<CountingTask>("Counting");
        engine::ai::TaskRegistry::Register<KillerTask>("Killer");
        engine::ai::TaskRegistry::Register<ThrowingTask>("Throwing");
    }
};

// "first" finishes in its first tick and Counting never does, so the tree stays running and a
// restart shows up as another pass through both.
constexpr const char* CountingTree = R"({"root": {"type": "Sequence", "children": [
    {"type": "Probe", "fields": {"label": "first"}},
    {"type": "Counting"}]}})";

// Building the tree writes nothing to the journal; one frame then brings the awake line and the
// first tick together. Counting overrides no awake hook, so only "first" shows one.
TEST_F(BehaviorTreeTest, FirstStartWaitsForStartAfterEveryAwake)
{
    BehaviorTree* tree = MakeTree(CountingTree);
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_TRUE(Journal().empty());
    RunFrames(1);
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(Journal(), (Lines{"first:awake", "first:start", "first:update", "first:end", "count:start#1"}));
}

// The journal is cleared after the first start, so "count:start#2" shows the same task object went
// on counting, and zero awake lines show that enabling did not wake the tasks again.
TEST_F(BehaviorTreeTest, DisableStopsTheTreeAndEnableStartsItAfreshKeepingTaskFields)
{
    BehaviorTree* tree = MakeTree(CountingTree);
    RunFrames(2);
    Journal().clear();

    tree->SetEnabled(false);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Inactive);
    EXPECT_FALSE(tree->IsRunning());
    RunFrames(2);
    EXPECT_TRUE(Journal().empty());

    tree->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"first:start", "first:update", "first:end", "count:start#2"}));
    EXPECT_EQ(CountOf("first:awake"), 0);
}

TEST_F(BehaviorTreeTest, DeactivatingTheBodyStopsTheTreeLikeADisable)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Probe", "fields": {"label": "p", "result": "Running"}}})");
    RunFrames(1);
    tree->GetSceneObject()->SetActive(false);
    // No frame runs between the deactivation and this check, so the end hook has to fire inside
    // SetActive.
    EXPECT_EQ(CountOf("p:end"), 1);
    tree->GetSceneObject()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(CountOf("p:start"), 2);
}

TEST_F(BehaviorTreeTest, PauseWhenDisabledResumesWhereItWas)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Probe", "fields": {"label": "p", "result": "Running"}}})");
    // Changes what disabling does: the running node gets a pause in place of an end, and the tree
    // keeps its Running status.
    tree->pauseWhenDisabled = true;
    RunFrames(1);
    tree->SetEnabled(false);
    EXPECT_TRUE(tree->IsPaused());
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    tree->SetEnabled(true);
    // The pause and resume lines are written inside the SetEnabled calls, before Frame takes its
    // mark, so the frame itself adds just the update. A second start line would mean the node had
    // lost its place.
    EXPECT_EQ(Frame(), (Lines{"p:update"}));
    EXPECT_EQ(JournalOf("p"), (Lines{"p:awake", "p:start", "p:update", "p:pause", "p:resume", "p:update"}));
}

// The Wait needs 1 s. It gets 0.5 before the pause and 0.3 after it, 0.8 in all, so it still runs;
// another 0.4 makes 1.2 and it succeeds. Counting the 2 s pause would end it too early, while a
// start from zero would leave it at 0.7 and still Running at the last check.
TEST_F(BehaviorTreeTest, WaitDoesNotCountTimeSpentPaused)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Wait", "fields": {"waitTime": 1}}})");
    RunFor(0.5f, 0.1f);
    tree->PauseBehavior();
    RunFor(2.0f, 0.1f);
    tree->StartBehavior();
    RunFor(0.3f, 0.1f);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    RunFor(0.4f, 0.1f);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, StopStartAndRestartFromCode)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Probe", "fields": {"label": "p", "result": "Running"}}})");
    // Set before the first frame, since that is when the tree would otherwise start by itself.
    tree->startWhenEnabled = false;
    RunFrames(1);
    EXPECT_FALSE(tree->IsRunning());

    tree->StartBehavior();
    RunFrames(1);
    tree->RestartBehavior();
    RunFrames(1);
    tree->StopBehavior();
    RunFrames(1);
    // The restart ends the running node before starting it again, without a second awake. The
    // frame after StopBehavior adds no line.
    EXPECT_EQ(JournalOf("p"), (Lines{"p:awake", "p:start", "p:update", "p:end", "p:start", "p:update", "p:end"}));
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Inactive);
}

TEST_F(BehaviorTreeTest, ExplicitStartBeforeStartLoadsTheTreeOnce)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Probe", "fields": {"label": "p", "result": "Running"}}})");
    tree->StartBehavior();
    // An explicit start loads and wakes the tasks within the call, but the root's start hook waits
    // for the next tick. The frame that follows must neither load the tree again nor start it
    // twice.
    EXPECT_EQ(Journal(), (Lines{"p:awake"}));
    RunFrames(1);
    EXPECT_EQ(CountOf("p:awake"), 1);
    EXPECT_EQ(CountOf("p:start"), 1);
}

TEST_F(BehaviorTreeTest, TreeThatDisablesAndDestroysItsBodyInItsOwnTickEndsCleanly)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "Killer"}, {"type": "Probe", "fields": {"label": "after"}}]}})");
    // A Ref can be asked whether its object is gone, where the raw pointer would dangle after the
    // frame.
    const Ref<SceneObject> body(tree->GetSceneObject());
    RunFrames(1);
    EXPECT_TRUE(body.IsNone());
    // "after" was woken with the rest of the tree but never starts: although Killer returns
    // Success, the disable keeps the sequence from moving on to its next child.
    EXPECT_EQ(Journal(), (Lines{"after:awake", "killer:update", "killer:end"}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // One more frame shows that the engine keeps ticking once the tree and its body are gone.
    RunFrames(1);
}

TEST_F(BehaviorTreeTest, TreeWhoseBodyIsDestroyedDuringItsTickStopsAtTheFrameEnd)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Killer", "fields": {"disable": false}}})");
    const Ref<SceneObject> body(tree->GetSceneObject());
    RunFrames(1);
    EXPECT_TRUE(body.IsNone());
    // The task returned Running, so this single end line comes from the destruction stopping the
    // tree, which has happened by the time RunFrames returns.
    EXPECT_EQ(Journal(), (Lines{"killer:update", "killer:end"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BehaviorTreeTest, DisableAndEnableInsideTheTickRestartsAfterIt)
{
    class Flicker : public engine::ai::Action
    {
    protected:
        TaskStatus OnUpdate() override
        {
            GetBehavior().SetEnabled(false);
            GetBehavior().SetEnabled(true);
            return TaskStatus::Success;
        }
    };
    engine::ai::TaskRegistry::Register<Flicker>("Flicker");
    // The probe comes first so that it has already updated when Flicker switches the tree off and
    // on in the same tick.
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Parallel", "children": [
        {"type": "Probe", "fields": {"label": "p", "result": "Running"}}, {"type": "Flicker"}]}})");
    RunFrames(1);
    EXPECT_TRUE(tree->IsRunning());
    // The disable ends the probe, yet the re-enable does not start it within the same tick: the
    // second start line appears only after another frame, though the tree already counts as
    // running.
    EXPECT_EQ(JournalOf("p"), (Lines{"p:awake", "p:start", "p:update", "p:end"}));
    RunFrames(1);
    EXPECT_EQ(CountOf("p:start"), 2);
}

TEST_F(BehaviorTreeTest, ExceptionInATaskIsLoggedAndTheNodeFails)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Selector", "children": [
        {"type": "Throwing"}, {"type": "Probe", "fields": {"label": "fallback"}}]}})",
                                  "Thrower");
    RunFrames(1);
    // The message carries the registered type name, the hook, the body's name and the exception
    // text. The throwing node then counts as failed, so the selector moves on to its fallback and
    // the tree succeeds.
    EXPECT_TRUE(log.HasError("Exception in Throwing.OnUpdate of 'Thrower': boom"));
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
}

// Each tick completes the root once: one frame plus two give three starts, and the status reads
// Running between them.
TEST_F(BehaviorTreeTest, RestartWhenCompleteRunsTheRootAgainNextTickAndMayResetValues)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Ammo", "type": "Int", "value": 5}],
        "root": {"type": "Sequence", "children": [
          {"type": "Probe", "fields": {"label": "p"}},
          {"type": "SetVariable", "fields": {"variable": {"var": "Ammo"}, "value": 0}}]}})");
    tree->restartWhenComplete = true;
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Running);
    EXPECT_EQ(*tree->GetVariable("Ammo")->As<int>(), 0);
    RunFrames(2);
    EXPECT_EQ(CountOf("p:start"), 3);

    tree->resetValuesOnRestart = true;
    tree->SetVariableValue("Ammo", 9);
    tree->StopBehavior();
    tree->StartBehavior();
    // Read before another frame, since the tree's own SetVariable would put 0 there. The 5 is the
    // asset's value, replacing the 9 set from code.
    EXPECT_EQ(*tree->GetVariable("Ammo")->As<int>(), 5);
}

TEST_F(BehaviorTreeTest, GroupComesFromTheAssetWhenItStatesOne)
{
    BehaviorTree* main = MakeTree(R"({"root": {"type": "Probe"}})", "Main");
    // The component's own group counts here because this asset names none; the second asset's
    // group 1 is returned without the field being set.
    main->group = 3;
    EXPECT_EQ(main->GetGroup(), 3);
    BehaviorTree* runaway = MakeTree(R"({"group": 1, "root": {"type": "Probe"}})", "Runaway");
    EXPECT_EQ(runaway->GetGroup(), 1);
}

TEST_F(BehaviorTreeTest, DumpListsTheRunningNodes)
{
    BehaviorTree* tree = MakeTree(R"({"name": "Melee", "root": {"type": "Selector", "children": [
        {"type": "Probe", "fields": {"result": "Failure"}},
        {"type": "Parallel", "name": "Fight", "children": [
          {"type": "Probe", "name": "Chase", "fields": {"result": "Running"}},
          {"type": "Wait", "fields": {"waitTime": 10}}]}]}})",
                                  "Zombie");
    RunFrames(1);
    // The failed probe is left out because only running nodes are listed. A named node prints its
    // name with the type in brackets, an unnamed one just its type, and each level indents by two
    // spaces.
    EXPECT_EQ(tree->Dump(), "Tree 'Melee' (group 0) on 'Zombie': Running\n"
                            "  Selector\n"
                            "    Fight (Parallel)\n"
                            "      Chase (Probe)\n"
                            "      Wait\n");
}

TEST_F(BehaviorTreeTest, MissingAssetIsReportedOnceAndTheTreeStaysIdle)
{
    auto* tree = SceneObject::Create("Lost")->AddComponent<BehaviorTree>();
    tree->treePath = "BehaviorTrees/Test/DoesNotExist";
    // Three frames against one expected error: a failed load must not be logged again on later
    // frames.
    RunFrames(3);
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "BehaviorTrees/Test/DoesNotExist"), 1);
}

TEST_F(BehaviorTreeTest, TreeLoadsFromItsResourcePath)
{
    auto* tree = SceneObject::Create("Walker")->AddComponent<BehaviorTree>();
    tree->treePath = "BehaviorTrees/Test/Patrol";
    RunFrames(1);
    // Asserted, because the next line dereferences the asset.
    ASSERT_TRUE(tree->IsRunning());
    EXPECT_EQ(tree->GetAsset()->GetName(), "Patrol");
    EXPECT_TRUE(tree->HasVariable("Waypoints"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace

// The hand is a child of the body, so the copy's variable must point at the copied hand, while the
// player lies outside the copied hierarchy and stays shared. Speed carries its current 4, not the
// asset's 1, and later changes stay with the copy.
TEST_F(BehaviorTreeTest, ACopiedTreeRunsOnItsOwnWithItsVariablesPointedAtTheCopy)
{
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Speed", "type": "Float", "value": 1}],
        "root": {"type": "Probe", "fields": {"label": "p", "result": "Running"}}})");
    SceneObject* body = tree->GetSceneObject();
    SceneObject* hand = SceneObject::Create("Hand");
    hand->GetTransform()->SetParent(body->GetTransform(), false);
    SceneObject* player = SceneObject::Create("Player");
    tree->SetVariableValue("Hand", hand);
    tree->SetVariableValue("Player", player);
    tree->SetVariableValue("Speed", 4.0f);
    RunFrames(1);
    Journal().clear();

    SceneObject* copy = engine::Instantiate(body);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<BehaviorTree>();
    const auto* copiedHand = std::get_if<Ref<SceneObject>>(&copied->GetVariable("Hand")->GetValue());
    ASSERT_NE(copiedHand, nullptr);
    EXPECT_EQ(copiedHand->Get(), copy->GetTransform()->GetChild(0)->GetSceneObject());
    EXPECT_EQ(std::get<Ref<SceneObject>>(copied->GetVariable("Player")->GetValue()).Get(), player);
    EXPECT_EQ(std::get<float>(copied->GetVariable("Speed")->GetValue()), 4.0f);
    copied->SetVariableValue("Speed", 9.0f);
    EXPECT_EQ(std::get<float>(tree->GetVariable("Speed")->GetValue()), 4.0f);
    RunFrames(1);
    EXPECT_TRUE(copied->IsRunning());
    // The journal was cleared after the original started, so the one start line belongs to the
    // copy.
    EXPECT_EQ(CountOf("p:start"), 1);
}
