/*
 * Drives an animator through frames of chosen length and checks which clip events reach the
 * listening components, how often and in what order. A test usually loads a controller written as
 * JSON, has the probe listen for function names, steps the frames and then reads what the probe
 * heard. Listening has to come before the frames, since a call is recorded as it arrives. The last
 * two tests build an override controller by hand, because they add events to a clip at run time.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using anim_test::AnimatorFixture;
using anim_test::EventProbe;

class AnimatorEventTest : public AnimatorFixture
{
protected:
    // Runs once the base constructor is done and before SetUp, so rig must already be built by
    // that constructor.
    EventProbe* probe = rig->AddComponent<EventProbe>();
};

struct LoopCase
{
    const char* name;
    float clipLength;
    bool loop;
    float frame;
    int frames;
    int expected;  // calls of the event at 0.1 s and of the one at the clip's start
    int expectedAtStart;
};

class EventLoopTest : public AnimatorEventTest, public ::testing::WithParamInterface<LoopCase>
{};

TEST_P(EventLoopTest, EachEventFiresOncePerLoopEvenWhenAFrameStepsOverIt)
{
    const LoopCase& c = GetParam();
    // std::to_string writes six decimals, 0.2 as 0.200000, which JSON reads as a number. The event
    // at 0.1 is listed ahead of the one at 0, so the clip has to cope with events out of time
    // order.
    Use(std::string(R"({
      "clips": [{"name": "Run", "length": )") +
        std::to_string(c.clipLength) + R"(, "loop": )" + (c.loop ? "true" : "false") + R"(,
                 "events": [{"time": 0.1, "function": "Step"}, {"time": 0, "function": "Begin"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Run", "clip": "Run"}]}]
    })");
    probe->Listen("Step");
    probe->Listen("Begin");
    RunFrames(c.frames, c.frame);
    // In the 1 s loop, 2.7 s pass 0.1, 1.1 and 2.1 for Step and 0, 1 and 2 for Begin. In the 0.2 s
    // loop, 0.75 s pass 0.1, 0.3, 0.5 and 0.7, and starts at 0, 0.2, 0.4 and 0.6.
    EXPECT_EQ(probe->Count("Step"), c.expected);
    EXPECT_EQ(probe->Count("Begin"), c.expectedAtStart);
}

INSTANTIATE_TEST_SUITE_P(Animator, EventLoopTest,
                         ::testing::Values(
                             // 0.3 s frames over a 1 s loop never land on an event: 2.7 s cross three of each.
                             LoopCase{"FramesBetweenEvents", 1.0f, true, 0.3f, 9, 3, 3},
                             // Each 0.25 s frame crosses a 0.2 s loop or two: 0.75 s start four loops.
                             LoopCase{"SeveralLoopsInOneFrame", 0.2f, true, 0.25f, 3, 4, 4},
                             LoopCase{"PlaysOnceFiresOnce", 1.0f, false, 0.3f, 9, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorEventTest, EventAtTheEndFiresInTheFrameThatReachesIt)
{
    // Three 0.1 s frames add up to a hair under 0.3 in single precision.
    Use(R"({
      "clips": [{"name": "Throw", "length": 0.3, "events": [{"time": 0.3, "function": "Release"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Throw", "clip": "Throw"}]}]
    })");
    probe->Listen("Release");
    RunFrames(2, 0.1f);
    EXPECT_EQ(probe->Count("Release"), 0);
    RunFrames(1, 0.1f);
    EXPECT_EQ(probe->Count("Release"), 1);
    // The clip does not loop, so time spent past its end must not repeat the event.
    RunFrames(3, 0.1f);
    EXPECT_EQ(probe->Count("Release"), 1);
}

TEST_F(AnimatorEventTest, EventsCarryTheirArgument)
{
    Use(R"({
      "clips": [{"name": "Jump", "length": 1, "events": [
          {"time": 0.2, "function": "StartJump", "string": "left"},
          {"time": 0.4, "function": "CheckAttackEffect", "int": 3},
          {"time": 0.6, "function": "EndJump", "float": 0.5}]}],
      "layers": [{"name": "Base", "states": [{"name": "Jump", "clip": "Jump"}]}]
    })");
    for (const char* function : {"StartJump", "CheckAttackEffect", "EndJump"})
        probe->Listen(function);
    // Four frames cover the whole second, and the first three each cross one event: 0.2 in the
    // first, 0.4 in the second, 0.6 in the third.
    RunFrames(4, 0.25f);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"StartJump:left", "CheckAttackEffect:3", "EndJump:0.500000"}));
}

TEST_F(AnimatorEventTest, ReachesEveryBehaviourOfTheObjectAndNotTheChildren)
{
    Use(R"({
      "clips": [{"name": "A", "length": 1, "events": [{"time": 0, "function": "Ping"}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    auto* second = rig->AddComponent<EventProbe>();
    auto* child = arms->GetSceneObject()->AddComponent<EventProbe>();
    for (EventProbe* p : {probe, second, child})
        p->Listen("Ping");
    RunFrames(1);
    EXPECT_EQ(probe->Count("Ping"), 1);
    EXPECT_EQ(second->Count("Ping"), 1);
    EXPECT_EQ(child->Count("Ping"), 0);
}

TEST_F(AnimatorEventTest, AnEventWithoutReceiverLogsNothing)
{
    Use(R"({
      "clips": [{"name": "A", "length": 1, "events": [{"time": 0.1, "function": "Nobody"}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    RunFrames(10, 0.125f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimatorEventTest, ReversePlaybackFiresEventsOnTheWayBack)
{
    Use(R"({
      "parameters": [{"name": "Direction", "type": "float", "default": 1}],
      "clips": [{"name": "Walk", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk", "speedParameter": "Direction"}]}]
    })");
    probe->Listen("Step");
    RunFrames(6, 0.125f);  // 0.75: once
    animator->SetFloat("Direction", -1.0f);
    // The steps land on 0.625, 0.5, 0.375 and 0.25. The clip stops exactly on the event in both
    // directions, so a count of two also shows that arriving on it and leaving it are not counted
    // twice.
    RunFrames(4, 0.125f);  // back to 0.25: once more
    EXPECT_EQ(probe->Count("Step"), 2);
}

TEST_F(AnimatorEventTest, BothStatesOfATransitionFireTheirEvents)
{
    Use(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "clips": [{"name": "A", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "LeftA"}]},
                {"name": "B", "length": 1, "events": [{"time": 0, "function": "EnteredB"}]}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": ["Go"], "duration": 0.5}]},
          {"name": "B", "clip": "B"}]}]
    })");
    probe->Listen("LeftA");
    probe->Listen("EnteredB");
    // A stands at 0.25 when the trigger is set. The next frame takes it to 0.375 and enters B at
    // its time 0, which fires EnteredB before A has reached its own event.
    RunFrames(2, 0.125f);
    animator->SetTrigger("Go");
    RunFrames(1, 0.125f);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"EnteredB"}));
    RunFrames(2, 0.125f);  // A crosses 0.5 while fading out
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"EnteredB", "LeftA"}));
}

TEST_F(AnimatorEventTest, HandlerThatDisablesTheAnimatorStopsTheRest)
{
    Use(R"({
      "clips": [{"name": "A", "length": 1, "events": [{"time": 0.1, "function": "Stop"}, {"time": 0.2, "function": "After"}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    probe->RegisterMessage("Stop", [this](const engine::MessageArg&) { animator->SetEnabled(false); });
    probe->Listen("After");
    // One frame of 0.5 s crosses both events, so the second is already due when the first handler
    // switches the animator off.
    RunFrames(1, 0.5f);
    EXPECT_EQ(probe->Count("After"), 0);
}

TEST_F(AnimatorEventTest, RunTimeEventOnAnOverrideReachesItsHandlerOnlyOnThatModel)
{
    const auto shared = Parse(R"({
      "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Knife", "length": 0.5}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Knife", "clip": "Knife"}]}]
    })");
    auto own = std::make_shared<engine::AnimatorOverrideController>(shared);
    animator->SetRuntimeAnimatorController(own);
    // The animator already holds the override here, so the new event has to reach a controller
    // that is in use.
    ASSERT_TRUE(own->AddClipEvent("Knife", engine::AnimationEvent{0.0f, "PlaySound", 12}));
    probe->Listen("PlaySound");

    engine::SceneObject* other = engine::SceneObject::Create("Other");
    auto* otherAnimator = other->AddComponent<engine::Animator>();
    auto* otherProbe = other->AddComponent<EventProbe>();
    otherAnimator->SetRuntimeAnimatorController(shared);
    otherProbe->Listen("PlaySound");

    animator->Play("Knife", 0, 0.0f);
    otherAnimator->Play("Knife", 0, 0.0f);
    RunFrames(2, 0.125f);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"PlaySound:12"}));
    EXPECT_TRUE(otherProbe->heard.empty());
    // The base's clip stays without events, which is why the second animator hears nothing.
    EXPECT_TRUE(shared->ResolveClip("Knife")->GetEvents().empty());
}

TEST_F(AnimatorEventTest, ObjectArgumentArrivesAsNoneOnceDestroyed)
{
    const auto base = Parse(R"({
      "clips": [{"name": "A", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    auto own = std::make_shared<engine::AnimatorOverrideController>(base);
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    own->AddClipEvent("A", engine::AnimationEvent{0.5f, "Hit", engine::Ref<engine::Object>(target)});
    animator->SetRuntimeAnimatorController(own);
    std::vector<bool> alive;
    // std::get throws unless the argument holds an Object pointer, so a destroyed target still has
    // to arrive as that type. The handler compares addresses and does not touch the target.
    probe->RegisterMessage(
        "Hit", [&](const engine::MessageArg& arg) { alive.push_back(std::get<engine::Object*>(arg) == target); });
    RunFrames(5, 0.125f);
    engine::Destroy(target);
    // Time goes from 0.625 to 1.625 and crosses the event in the next loop at 1.5, now with the
    // target gone.
    RunFrames(8, 0.125f);
    EXPECT_EQ(alive, (std::vector<bool>{true, false}));
}

}  // namespace
