/*
 * Checks how named events reach behavior trees: a waiting condition, a task that sends to another
 * body, and handlers registered from code. The first three tests share a tree in which a "Hit"
 * event interrupts "patrol", stores the event's arguments in variables and runs "react".
 */
#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ai_test;
using engine::Ref;
using Lines = std::vector<std::string>;

// "patrol" never finishes by itself, so "react" can start only when the event condition aborts it.
constexpr const char* HitTree = R"({"variables": [
      {"name": "HitOrigin", "type": "SceneObject"}, {"name": "Damage", "type": "Float"}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "abort": "LowerPriority", "children": [
        {"type": "HasReceivedEvent", "fields": {"eventName": "Hit",
          "storedValue1": {"var": "HitOrigin"}, "storedValue2": {"var": "Damage"}}},
        {"type": "Probe", "fields": {"label": "react", "result": "Success", "runFor": 1}}]},
      {"type": "Probe", "fields": {"label": "patrol", "result": "Running"}}]}})";

class EventTest : public AiFixture
{};

TEST_F(EventTest, EventWakesAWaitingConditionAndHandsOverItsArguments)
{
    BehaviorTree* tree = MakeTree(HitTree);
    // The root succeeds when "react" does; without a restart the tree would end there and "patrol"
    // would not run a second time.
    tree->restartWhenComplete = true;
    RunFrames(2);
    EXPECT_EQ(CountOf("react:start"), 0);

    SceneObject* attacker = SceneObject::Create("Attacker");
    // Arguments are matched by position: the first goes to storedValue1, the second to
    // storedValue2.
    tree->SendEvent("Hit", Ref<SceneObject>(attacker), 12.5f);
    RunFrames(1);
    EXPECT_EQ(CountOf("patrol:abort"), 1);
    EXPECT_EQ(CountOf("react:start"), 1);
    EXPECT_EQ(tree->GetVariable("HitOrigin")->As<Ref<SceneObject>>()->Get(), attacker);
    EXPECT_EQ(*tree->GetVariable("Damage")->As<float>(), 12.5f);

    // The success consumed the event: after the reaction the body patrols again until the next hit.
    RunFrames(3);
    EXPECT_EQ(CountOf("patrol:start"), 2);
    EXPECT_EQ(CountOf("react:start"), 1);
    // An event without arguments still satisfies the condition.
    tree->SendEvent("Hit");
    RunFrames(1);
    EXPECT_EQ(CountOf("react:start"), 2);
}

TEST_F(EventTest, OtherEventsAndEventsToAStoppedTreeDoNothing)
{
    BehaviorTree* tree = MakeTree(HitTree);
    RunFrames(1);
    tree->SendEvent("Aim");
    RunFrames(1);
    EXPECT_EQ(CountOf("react:start"), 0);

    tree->StopBehavior();
    tree->SendEvent("Hit");  // nobody listens once the tree has ended
    tree->StartBehavior();
    // The event sent between stop and start must not be kept for the new run.
    RunFrames(2);
    EXPECT_EQ(CountOf("react:start"), 0);
}

TEST_F(EventTest, SendEventTaskReachesTheTreesOfAnotherBodyByGroup)
{
    BehaviorTree* mainTree = MakeTree(HitTree, "Target");
    // This tree sits on the same body and waits for the same event name, so only its group keeps
    // the event away from it.
    BehaviorTree* runaway = MakeTree(R"({"group": 1, "root": {"type": "HasReceivedEvent",
        "fields": {"eventName": "Hit"}}})",
                                     "", mainTree->GetSceneObject());
    runaway->restartWhenComplete = true;
    BehaviorTree* sender = MakeTree(R"({"variables": [{"name": "Victim", "type": "SceneObject"}],
        "root": {"type": "SendEvent", "fields": {"targetObject": {"var": "Victim"}, "eventName": "Hit",
          "group": 0, "argument2": 3}}})",
                                    "Shooter");
    // Set before the first frame, because the task reads its target when it runs.
    sender->SetVariableValue("Victim", mainTree->GetSceneObject());
    RunFrames(1);  // every tree starts; the sender's event reaches the main tree only
    RunFrames(1);
    EXPECT_EQ(CountOf("react:start"), 1);
    // The sender gives no first argument, yet the 3 still arrives as the second one, converted to
    // float.
    EXPECT_EQ(*mainTree->GetVariable("Damage")->As<float>(), 3.0f);
    EXPECT_NE(runaway->GetStatus(), TaskStatus::Success);
}

TEST_F(EventTest, HandlerMayUnregisterItselfOrRegisterOthersWhileAnEventIsSent)
{
    BehaviorTree* tree = MakeTree(R"({"root": {"type": "Probe"}})");
    int first = 0, second = 0, late = 0;
    // Declared before the registration so that the handler can capture it by reference and find
    // the id in it when it is called.
    int firstId = 0;
    firstId = tree->RegisterEvent("Aim", [&](engine::ai::EventArgs) {
        ++first;
        tree->UnregisterEvent(firstId);
        tree->RegisterEvent("Aim", [&](engine::ai::EventArgs) { ++late; });
    });
    tree->RegisterEvent("Aim", [&](engine::ai::EventArgs) { ++second; });
    // The first send counts first = 1 and second = 1; the handler added meanwhile is not called
    // yet. The second send counts second = 2 and late = 1, while the first handler is gone.
    tree->SendEvent("Aim");
    tree->SendEvent("Aim");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(late, 1);
}

}  // namespace
