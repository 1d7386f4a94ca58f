#include "tests/engine/ai/AiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ai_test;

// The body controller's group switch: every tree of the group is enabled and started (the last one becomes the
// current tree), every other tree stopped and disabled.
class GroupSwitcher : public engine::Behaviour
{
public:
    void ChangeGroup(int group)
    {
        for (BehaviorTree* tree : GetComponents<BehaviorTree>()) {
            if (tree->GetGroup() == group) {
                tree->SetEnabled(true);
                tree->StartBehavior();
                current = tree;
            } else {
                tree->StopBehavior();
                tree->SetEnabled(false);
            }
        }
    }
    BehaviorTree* current = nullptr;

protected:
    void Awake() override { ChangeGroup(0); }
};

// The run-away task: on arrival it hands the body back to the main group from inside its own tree's tick.
class SwitchBack : public engine::ai::Action
{
protected:
    TaskStatus OnUpdate() override
    {
        Journal().push_back("back:update");
        GetComponent<GroupSwitcher>()->ChangeGroup(0);
        return TaskStatus::Success;
    }
    void OnEnd() override { Journal().push_back("back:end"); }
};

TEST_F(AiFixture, RunAwayTreeHandsTheBodyBackToTheMainTreeFromItsOwnTick)
{
    engine::ai::TaskRegistry::Register<SwitchBack>("SwitchBack");
    SceneObject* body = SceneObject::Create("Bot");
    body->SetActive(false);  // built like a template: components first, then the lifecycle
    BehaviorTree* main = MakeTree(R"({"group": 0, "root": {"type": "Probe", "fields": {"label": "main",
        "result": "Running"}}})",
                                  "", body);
    BehaviorTree* runaway = MakeTree(R"({"group": 1, "root": {"type": "Sequence", "children": [
        {"type": "Probe", "fields": {"label": "flee", "runFor": 1}}, {"type": "SwitchBack"},
        {"type": "Probe", "fields": {"label": "never"}}]}})",
                                     "", body);
    auto* switcher = body->AddComponent<GroupSwitcher>();
    body->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(switcher->current, main);
    EXPECT_FALSE(runaway->IsEnabled());
    EXPECT_EQ(CountOf("main:start"), 1);

    switcher->ChangeGroup(1);
    EXPECT_EQ(CountOf("main:end"), 1);
    RunFrames(2);
    EXPECT_EQ(switcher->current, main);
    EXPECT_TRUE(main->IsRunning());
    EXPECT_FALSE(runaway->IsRunning());
    EXPECT_FALSE(runaway->IsEnabled());
    EXPECT_EQ(CountOf("back:update"), 1);
    EXPECT_EQ(CountOf("back:end"), 1);
    EXPECT_EQ(CountOf("never:start"), 0);
    EXPECT_EQ(CountOf("main:start"), 2);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
