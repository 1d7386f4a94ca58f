/*
 * Checks the state machine: how states finish, how events move it, how behavior tree tasks drive
 * it and what happens with faulty assets. MakeMachine puts a machine on a body and gives it an
 * asset parsed from JSON; the machine then starts with the first frame or by an explicit call.
 * RecordAction writes its calls to the journal shared with the tree tests, and DelayedFinish
 * covers a finish that comes later from a routine. A state moves on by FINISHED when its actions
 * are done, or by a named event at any time.
 */
#include "engine/ai/StateMachine.h"
#include "engine/ai/StateMachineAsset.h"
#include "engine/core/Routine.h"
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ai_test;
using engine::ai::FsmAction;
using engine::ai::StateMachine;
using engine::ai::StateMachineAsset;
using Lines = std::vector<std::string>;

// Journals enter, update and exit; finishes on entry (finishAfter 0), after that many updates, or never (-1).
class RecordAction : public FsmAction
{
public:
    std::string label = "a";
    int finishAfter = 0;
    // Optional: its value is written to the journal only when the asset binds it to a variable.
    engine::ai::SharedFloat seen;
    // Left out in the asset it means the machine's own body; it may instead be bound to a variable
    // that holds another object.
    engine::ai::OwnerDefault sceneNode;

    void DeclareFields(engine::ai::FieldList& fields) override
    {
        fields.Add("label", label);
        fields.Add("finishAfter", finishAfter);
        fields.Add("seen", seen);
        fields.Add("sceneNode", sceneNode);
    }

protected:
    // Runs before the asset's fields are applied, so this label shows up only where the asset
    // gives none.
    void Reset() override { label = "reset"; }
    void OnEnter() override
    {
        // The same action is entered again whenever its state is, so the count has to restart
        // here.
        updates = 0;
        Journal().push_back(label + ":enter@" + GetOwnerDefault(sceneNode)->GetName());
        // The cast drops the decimals, which gives "7" instead of "7.000000".
        if (seen.IsBound()) Journal().push_back(label + ":seen=" + std::to_string(int(seen.Value())));
        if (finishAfter == 0) Finish();
    }
    void OnUpdate() override
    {
        Journal().push_back(label + ":update");
        // With finishAfter = 2 the second update finishes the action. The count is never negative,
        // so -1 is never reached.
        if (++updates == finishAfter) Finish();
    }
    void OnExit() override { Journal().push_back(label + ":exit"); }

private:
    int updates = 0;
};

// Finishes from a timed routine, `delay` seconds after entry.
class DelayedFinish : public FsmAction
{
public:
    float delay = 1.0f;
    void DeclareFields(engine::ai::FieldList& fields) override { fields.Add("delay", delay); }

protected:
    // Entry returns while the routine is still waiting, so the action stays unfinished and holds
    // its state open.
    void OnEnter() override { StartRoutine(FinishLater()); }

private:
    engine::Routine FinishLater()
    {
        // What follows runs in a later frame, outside OnEnter and OnUpdate, and possibly after the
        // machine has left the state.
        co_await engine::WaitForSeconds(delay);
        Finish();
    }
};

class StateMachineTest : public AiFixture
{
protected:
    StateMachineTest()
    {
        // The assets name the actions by these types, so they have to be registered before a
        // machine is made.
        engine::ai::FsmActionRegistry::Register<RecordAction>("Record");
        engine::ai::FsmActionRegistry::Register<DelayedFinish>("DelayedFinish");
    }

    StateMachine* MakeMachine(const std::string& json, SceneObject* body = nullptr)
    {
        // The default name is what "@Body" in the expected journals refers to.
        if (!body) body = SceneObject::Create("Body");
        auto* machine = body->AddComponent<StateMachine>();
        machine->SetAsset(StateMachineAsset::Parse("Test/Machine", json));
        return machine;
    }
};

// Idle waits for "Throw"; Throw runs its action, then FINISHED leads back to Idle.
constexpr const char* SkillMachine = R"({"name": "Skill", "startState": "Idle",
    "variables": [{"name": "Power", "type": "Float", "value": 7}],
    "states": [
      {"name": "Idle", "transitions": [{"event": "Throw", "to": "Throw"}]},
      {"name": "Throw", "actions": [{"type": "Record", "fields": {"label": "throw", "finishAfter": 2,
          "seen": {"var": "Power"}}}],
        "transitions": [{"event": "FINISHED", "to": "Idle"}]}]})";

TEST_F(StateMachineTest, MovesOnFinishedOnceEveryActionOfTheStateHasFinished)
{
    StateMachine* machine = MakeMachine(R"({"startState": "Enter", "states": [
        {"name": "Enter", "actions": [{"type": "Record", "fields": {"label": "a"}},
                                      {"type": "Record", "fields": {"label": "b", "finishAfter": 1}}],
          "transitions": [{"event": "FINISHED", "to": "Done"}]},
        {"name": "Done", "actions": [{"type": "Record", "fields": {"label": "done", "finishAfter": -1}}]}]})");
    RunFrames(1);
    // "a" is done on entry, but the state waits for "b", which finishes in its first update. Both
    // then exit in order, including the one that finished earlier, and "Done" is entered within
    // the same frame.
    EXPECT_EQ(Journal(), (Lines{"a:enter@Body", "b:enter@Body", "b:update", "a:exit", "b:exit", "done:enter@Body"}));
    EXPECT_EQ(machine->GetActiveStateName(), "Done");
}

TEST_F(StateMachineTest, CustomEventFromATreeStartsASkillState)
{
    StateMachine* machine = MakeMachine(SkillMachine);
    // The short wait leaves time to see the machine in "Idle" before the event arrives. The tree
    // shares the machine's body, where the task looks for it by name.
    MakeTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "Wait", "fields": {"waitTime": 0.05}},
        {"type": "SendStateMachineEvent", "fields": {"machineName": "Skill", "eventName": "Throw"}}]}})",
             "", machine->GetSceneObject());
    RunFrames(2);
    EXPECT_EQ(machine->GetActiveStateName(), "Idle");
    RunFrames(2);
    EXPECT_EQ(machine->GetActiveStateName(), "Throw");
    EXPECT_EQ(CountOf("throw:seen=7"), 1);
    RunFrames(2);
    EXPECT_EQ(machine->GetActiveStateName(), "Idle");
    // The action finishes in its second update, and FINISHED takes the machine back to "Idle".
    EXPECT_EQ(JournalOf("throw"),
              (Lines{"throw:enter@Body", "throw:seen=7", "throw:update", "throw:update", "throw:exit"}));
}

TEST_F(StateMachineTest, TreeBridgeStartsAMachineThatWaitsForIt)
{
    StateMachine* machine = MakeMachine(SkillMachine);
    // Still in time, as the machine doesn't start before the first frame.
    machine->startWhenEnabled = false;
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "StartStateMachine"}})", "", machine->GetSceneObject());
    EXPECT_FALSE(machine->IsRunning());
    RunFrames(1);
    EXPECT_TRUE(machine->IsRunning());
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Success);
}

TEST_F(StateMachineTest, BridgeTaskFailsWithoutTheNamedMachine)
{
    // This machine is on another body and has another name, so the task on "Bot" can't find it.
    MakeMachine(SkillMachine);
    BehaviorTree* tree = MakeTree(
        R"({"root": {"type": "SendStateMachineEvent", "fields": {"machineName": "Build", "eventName": "Go"}}})", "Bot");
    RunFrames(1);
    EXPECT_EQ(tree->GetStatus(), TaskStatus::Failure);
    EXPECT_TRUE(log.HasError("'Bot' has no state machine 'Build'"));
}

TEST_F(StateMachineTest, GlobalTransitionsApplyInEveryStateAndUnknownEventsDoNothing)
{
    StateMachine* machine = MakeMachine(R"({"states": [
        {"name": "A", "transitions": [{"event": "Next", "to": "B"}]}, {"name": "B"}, {"name": "Dead"}],
        "globalTransitions": [{"event": "Die", "to": "Dead"}]})");
    RunFrames(1);
    machine->SendEvent("Nothing");
    EXPECT_EQ(machine->GetActiveStateName(), "A");
    machine->SendEvent("Next");
    EXPECT_EQ(machine->GetActiveStateName(), "B");
    // "B" has no transition for this event, so sending it again changes nothing.
    machine->SendEvent("Next");
    EXPECT_EQ(machine->GetActiveStateName(), "B");
    // "B" has no transitions of its own; only the global one can lead out of it.
    machine->SendEvent("Die");
    EXPECT_EQ(machine->GetActiveStateName(), "Dead");
}

TEST_F(StateMachineTest, FinishFromARoutineMovesOnThen)
{
    StateMachine* machine = MakeMachine(R"({"states": [
        {"name": "Wait", "actions": [{"type": "DelayedFinish", "fields": {"delay": 0.5}}],
          "transitions": [{"event": "FINISHED", "to": "After"}]}, {"name": "After"}]})");
    // The checks come at 0.4 and 0.6 seconds, clear of the 0.5 second delay on both sides, so
    // rounding of the steps can't decide the result.
    RunFor(0.4f, 0.1f);
    EXPECT_EQ(machine->GetActiveStateName(), "Wait");
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(machine->GetActiveStateName(), "After");
}

TEST_F(StateMachineTest, LateFinishOfALeftStateIsIgnored)
{
    StateMachine* machine = MakeMachine(R"({"states": [
        {"name": "Wait", "actions": [{"type": "DelayedFinish", "fields": {"delay": 0.5}}],
          "transitions": [{"event": "FINISHED", "to": "Wrong"}, {"event": "Skip", "to": "Other"}]},
        {"name": "Other", "actions": [{"type": "Record", "fields": {"finishAfter": -1}}],
          "transitions": [{"event": "FINISHED", "to": "Wrong"}]},
        {"name": "Wrong"}]})");
    RunFrames(1);
    // Leaves "Wait" while its routine is still pending; the run below goes well past the 0.5
    // seconds. FINISHED leads to "Wrong" from both states, so a stray finish would show whichever
    // state it were credited to.
    machine->SendEvent("Skip");
    RunFor(1.0f, 0.1f);
    EXPECT_EQ(machine->GetActiveStateName(), "Other");
}

TEST_F(StateMachineTest, StatesThatFinishAtOnceInALoopGoOnNextFrameInsteadOfHanging)
{
    // A state without actions is finished as soon as it is entered, so these two would chase each
    // other for ever inside one frame.
    StateMachine* machine = MakeMachine(R"({"name": "Loop", "states": [
        {"name": "Ping", "transitions": [{"event": "FINISHED", "to": "Pong"}]},
        {"name": "Pong", "transitions": [{"event": "FINISHED", "to": "Ping"}]}]})");
    RunFrames(2);
    EXPECT_TRUE(machine->IsRunning());
    // The limit only breaks off the current frame; the machine keeps running and reports why.
    EXPECT_TRUE(log.HasError("State machine 'Loop' on 'Body' made 64 transitions at once; it goes on next frame."));
}

TEST_F(StateMachineTest, DisableLeavesTheStateAndEnableStartsAgain)
{
    StateMachine* machine = MakeMachine(SkillMachine);
    RunFrames(1);
    machine->SendEvent("Throw");
    // Disabling leaves the active state, so its actions get their exit call even though they had
    // not finished.
    machine->SetEnabled(false);
    EXPECT_FALSE(machine->IsRunning());
    EXPECT_EQ(CountOf("throw:exit"), 1);
    machine->SendEvent("Throw");  // ignored while disabled
    machine->SetEnabled(true);
    // The machine begins at its start state and not where it was, and the event sent while it was
    // disabled has not been kept.
    EXPECT_EQ(machine->GetActiveStateName(), "Idle");
}

TEST_F(StateMachineTest, OwnerDefaultFieldMayNameAnotherObject)
{
    SceneObject* other = SceneObject::Create("Other");
    StateMachine* machine = MakeMachine(R"({"variables": [{"name": "Where", "type": "SceneObject"}], "states": [
        {"name": "A", "actions": [{"type": "Record", "fields": {"label": "own", "finishAfter": -1}},
                                  {"type": "Record", "fields": {"label": "far", "finishAfter": -1,
                                     "sceneNode": {"var": "Where"}}}]}]})");
    // Holds the start back so that "Where" is filled before the actions enter and look up their
    // object.
    machine->startWhenEnabled = false;
    machine->SetVariableValue("Where", other);
    machine->StartMachine();
    // No frame has run: StartMachine enters the start state at once. "own" leaves the field out
    // and gets the machine's body.
    EXPECT_EQ(Journal(), (Lines{"own:enter@Body", "far:enter@Other"}));
}

TEST_F(StateMachineTest, ResetGivesDefaultsThatTheAssetOverrides)
{
    MakeMachine(R"({"states": [{"name": "A", "actions": [{"type": "Record", "fields": {"finishAfter": -1}}]}]})");
    RunFrames(1);
    // Stops the test here if nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal().front(), "reset:enter@Body");
}

TEST_F(StateMachineTest, BadAssetsAreReportedAndSkipped)
{
    EXPECT_EQ(StateMachineAsset::Parse("Test/Empty", R"({"states": []})"), nullptr);
    EXPECT_TRUE(log.HasError("State machine 'Test/Empty' has no \"states\""));
    StateMachine* machine = MakeMachine(R"({"startState": "Nowhere", "states": [
        {"name": "A", "actions": [{"type": "NoSuchAction"}], "transitions": [{"event": "Go", "to": "Gone"}]}]})");
    RunFrames(1);
    // The unknown start state falls back to the first one. Its only action is skipped, and with no
    // FINISHED transition the machine stays there.
    EXPECT_EQ(machine->GetActiveStateName(), "A");
    EXPECT_TRUE(log.HasError("start state 'Nowhere' does not exist"));
    EXPECT_TRUE(log.HasError("to an unknown state ('Gone'); dropped"));
    EXPECT_TRUE(log.HasError("action 'NoSuchAction': no action class has this type; skipped"));
}

TEST_F(StateMachineTest, DumpShowsTheStateAndItsUnfinishedActions)
{
    StateMachine* machine = MakeMachine(SkillMachine);
    RunFrames(1);
    machine->SendEvent("Throw");
    // No frame has passed since the event, so the action has had no update and is still listed, by
    // its type and not its label.
    EXPECT_EQ(machine->Dump(), "Machine 'Skill' on 'Body': state 'Throw'\n  Record\n");
}

TEST_F(StateMachineTest, DestroyOwnerRemovesTheBodyAfterItsDelay)
{
    StateMachine* machine =
        MakeMachine(R"({"states": [{"name": "Idle", "transitions": [{"event": "Die", "to": "Dead"}]},
        {"name": "Dead", "actions": [{"type": "DestroyOwner", "fields": {"delay": 0.5}}]}]})");
    // A Ref turns false once its object is destroyed; a plain pointer could not show that.
    const engine::Ref<SceneObject> body = machine->GetSceneObject();
    RunFrames(1);
    machine->SendEvent("Die");
    // The delay counts from the entry into "Dead": at 0.4 seconds the body still exists, at 0.6 it
    // is gone.
    RunFor(0.4f, 0.1f);
    EXPECT_TRUE(body);
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(body);
}

}  // namespace
