/*
 * Checks the state machine of an animator: which state plays, how far it has come and when it
 * changes. Calls such as Play and SetTrigger do not change the state by themselves; the next frame
 * acts on them. In that frame the current state first moves on by the scaled frame time, then its
 * transitions are tested, and a state entered by a transition starts at 0. Time is read back
 * normalised, as a fraction of the state's length. Wrong names and types are logged once for a
 * name and otherwise have no effect.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using anim_test::AnimatorFixture;

constexpr float Frame = 0.125f;  // exact in binary, so normalised times compare exactly

// Hit names a parameter, a clip and a state at once; each is looked up among its own kind. Idle
// leaves on the trigger and Hit leaves when its clip has played once.
constexpr const char* HitController = R"({
  "parameters": [{"name": "Hit", "type": "trigger"}],
  "clips": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Hit", "length": 1}],
  "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Hit", "when": ["Hit"]}]},
      {"name": "Hit", "clip": "Hit", "transitions": [{"to": "Idle", "exitTime": 1}]}]}]
})";

class AnimatorTest : public AnimatorFixture
{};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfEachLayer)
{
    Use(R"({
      "clips": [{"name": "A", "length": 1}],
      "layers": [{"name": "Base", "default": "Second", "states": [{"name": "First", "clip": "A"}, {"name": "Second", "clip": "A"}]}]
    })");
    EXPECT_EQ(Current(), "Second");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Second"));
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Second");
    EXPECT_FLOAT_EQ(CurrentTime(), 0.125f);
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed)
{
    // The any-state transition may restart its own state, so a trigger left set would restart Hit every frame.
    Use(R"({
      "parameters": [{"name": "Hit", "type": "trigger"}],
      "clips": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Hit", "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Hit", "clip": "Hit"}],
                  "anyState": [{"to": "Hit", "when": ["Hit"], "canTransitionToSelf": true}]}]
    })");
    animator->SetTrigger("Hit");
    // GetBool also reads a trigger, true while it is set and false once a transition has used it.
    EXPECT_TRUE(animator->GetBool("Hit"));
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_FALSE(animator->GetBool("Hit"));
    RunFrames(3, Frame);
    EXPECT_EQ(Current(), "Hit");
    // The entering frame leaves Hit at 0 and three more make 0.375; a restart each frame would
    // keep it at 0.
    EXPECT_FLOAT_EQ(CurrentTime(), 0.375f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTestsIt)
{
    Use(HitController);
    animator->SetTrigger("Hit");
    RunFrames(1, Frame);
    ASSERT_EQ(Current(), "Hit");
    animator->SetTrigger("Hit");  // Hit has no transition on it: it waits for Idle
    // Hit was entered at 0, so seven frames take it to 0.875, just short of its exit at 1.
    RunFrames(7, Frame);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_TRUE(animator->GetBool("Hit"));
    RunFrames(1, Frame);  // Hit ends and Idle takes the trigger in the same step
    EXPECT_EQ(Current(), "Idle");
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_FALSE(animator->GetBool("Hit"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt)
{
    Use(HitController);
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    RunFrames(2, Frame);
    EXPECT_EQ(Current(), "Idle");
}

struct ExitTimeCase
{
    const char* name;
    bool loop;
    float exitTime;
    int goBeforeFrame;  // the condition turns true before this frame
    int expectedFrame;  // the first frame after which the destination plays
};

class ExitTimeTest : public AnimatorFixture, public ::testing::WithParamInterface<ExitTimeCase>
{};

TEST_P(ExitTimeTest, TransitionFiresInTheFrameThatReachesTheExitTime)
{
    const ExitTimeCase& c = GetParam();
    Use(std::string(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "clips": [{"name": "A", "length": 1, "loop": )") +
        (c.loop ? "true" : "false") + R"(}, {"name": "B", "length": 1}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": ["Go"], "exitTime": )" +
        std::to_string(c.exitTime) + R"(}]},
          {"name": "B", "clip": "B"}]}]
    })");
    // -1 stands for never fired. The limit of 24 frames is 3 s, well past the latest expected
    // frame, 12.
    int firedAt = -1;
    for (int frame = 1; frame <= 24 && firedAt < 0; ++frame) {
        // Set ahead of the step so that this very frame tests it. A bool stays true, so from here
        // on only the exit time can hold the transition back.
        if (frame == c.goBeforeFrame) animator->SetBool("Go", true);
        RunFrames(1, Frame);
        if (Current() == "B") firedAt = frame;
    }
    EXPECT_EQ(firedAt, c.expectedFrame);
}

// Frames are 0.125 s, so exit time 0.5 is reached in frame 4 and 1.5 in frame 12. With the
// condition true from frame 6, time is already past 0.5: the looping state waits for 1.5, frame
// 12, and the other leaves in frame 6. Exit time 0 is next met at 1.0, frame 8.
INSTANTIATE_TEST_SUITE_P(
    Animator, ExitTimeTest,
    ::testing::Values(ExitTimeCase{"OnceAtHalf", false, 0.5f, 1, 4}, ExitTimeCase{"LoopingAtHalf", true, 0.5f, 1, 4},
                      // A looping state tries again one loop later; a state that plays once stays ready.
                      ExitTimeCase{"LoopingMissedWaitsALoop", true, 0.5f, 6, 12},
                      ExitTimeCase{"OnceMissedFiresWhenReady", false, 0.5f, 6, 6},
                      ExitTimeCase{"LoopingPastOneLoop", true, 1.5f, 1, 12},
                      ExitTimeCase{"LoopingAtStartWaitsForTheNextLoop", true, 0.0f, 2, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextStepFromTheGivenNormalisedTime)
{
    // Back gives no length, so it takes the time of its last key, 2 s.
    Use(R"({
      "clips": [{"name": "Aim", "loop": true, "length": 1},
                {"name": "Back", "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0], [2, 2, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Aim", "clip": "Aim"}, {"name": "Back", "clip": "Back"}]}]
    })");
    RunFrames(1, Frame);
    animator->Play("Back", 0, 0.25f);
    EXPECT_EQ(Current(), "Aim");
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Back");
    // The step moves on from the given time: 0.25 + 0.125 / 2 = 0.3125. That is 0.625 s into the
    // clip, where x equals the seconds.
    EXPECT_FLOAT_EQ(CurrentTime(), 0.3125f);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 0.625f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);

    animator->Play("Back");  // already playing: it continues
    RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.375f);

    // A given start time restarts the state even though it is playing, and layer -1 lets it be
    // named without its layer.
    animator->Play("Back", -1, 0.0f);
    RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.0625f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateLogsOnceAndChangesNothing)
{
    Use(HitController);
    animator->Play("Jump", 0, 0.0f);
    animator->Play("Jump", 0, 0.0f);
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no state 'Jump'"), 1);
}

TEST_F(AnimatorTest, ReportsBothStatesWhileCrossingATransition)
{
    Use(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]},
                {"name": "B", "length": 2, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 4, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": ["Go"], "duration": 0.5}]},
          {"name": "B", "clip": "B"}]}]
    })");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());
    animator->SetBool("Go", true);
    RunFrames(1, Frame);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "A");
    // In the frame that starts the transition A has moved on and B stands at 0.
    EXPECT_FLOAT_EQ(CurrentTime(), 0.125f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "B");
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);

    RunFrames(2, Frame);  // halfway through the half second
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "A");
    EXPECT_FLOAT_EQ(CurrentTime(), 0.375f);
    // B has run 0.25 s of its 2 s, and the blend is at 0.25 / 0.5, so x = 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 2.0f);

    RunFrames(2, Frame);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "B");
    // B keeps the time it gathered during the blend, 0.5 s of 2 s.
    EXPECT_FLOAT_EQ(CurrentTime(), 0.25f);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 4.0f);
}

TEST_F(AnimatorTest, RelativeDurationIsAFractionOfTheSourceState)
{
    Use(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "clips": [{"name": "A", "loop": true, "length": 2}, {"name": "B", "length": 1}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": ["Go"], "duration": 0.25, "fixedDuration": false}]},
          {"name": "B", "clip": "B"}]}]
    })");
    animator->SetTrigger("Go");
    // The first of the four frames only starts the transition. Read as seconds, 0.25 would have
    // been over by the third.
    RunFrames(4, Frame);  // a quarter of two seconds: 0.5 s, of which 0.375 s have passed
    EXPECT_TRUE(animator->IsInTransition(0));
    RunFrames(1, Frame);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "B");
}

TEST_F(AnimatorTest, InterruptionFromTheDestinationCutsIn)
{
    Use(R"({
      "parameters": [{"name": "Go", "type": "bool"}, {"name": "Stop", "type": "bool"}],
      "clips": [{"name": "A", "loop": true, "length": 1}],
      "layers": [{"name": "Base", "states": [
          {"name": "A", "clip": "A", "transitions": [{"to": "B", "when": ["Go"], "duration": 1, "interruption": "destination"}]},
          {"name": "B", "clip": "A", "transitions": [{"to": "C", "when": ["Stop"], "duration": 1}]},
          {"name": "C", "clip": "A"}]}]
    })");
    animator->SetBool("Go", true);
    RunFrames(2, Frame);
    ASSERT_EQ(animator->GetNextAnimatorStateInfo(0).name, "B");
    // The first blend is 0.125 s into its full second here. Because that transition allows
    // interruption from its destination, B's own transitions are tested meanwhile; B becomes the
    // current state and C the next.
    animator->SetBool("Stop", true);
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "C");
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoAStateOverFixedTime)
{
    Use(R"({
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]},
                {"name": "B", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 8, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]}]
    })");
    animator->CrossFadeInFixedTime("B", 0.5f);
    // Unlike a transition fired by a condition, the frame that takes up the request already
    // counts: two frames are 0.25 of 0.5 s, so y = 8 * 0.5 = 4.
    RunFrames(2, Frame);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().y, 4.0f);
    RunFrames(2, Frame);
    EXPECT_EQ(Current(), "B");
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().y, 8.0f);
}

TEST_F(AnimatorTest, SpeedParameterScalesAndReversesAState)
{
    Use(R"({
      "parameters": [{"name": "WalkSpeed", "type": "float", "default": 1}],
      "clips": [{"name": "Walk", "loop": true, "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk", "speed": 2, "speedParameter": "WalkSpeed"}]}]
    })");
    RunFrames(1, Frame);
    // Speed, parameter and frame multiply: 2 * 1 * 0.125 = 0.25. With the parameter at -1 the same
    // step goes back to 0.
    EXPECT_FLOAT_EQ(CurrentTime(), 0.25f);
    animator->SetFloat("WalkSpeed", -1.0f);
    RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
    // Reports the parameter alone; the state's speed of 2 is not in it.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, -1.0f);
}

TEST_F(AnimatorTest, AnimatorSpeedZeroFreezesTimeAndTransitionsStillFire)
{
    Use(HitController);
    RunFrames(1, Frame);
    animator->speed = 0.0f;
    RunFrames(4, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.125f);
    // Only the clock stands still; a step still tests transitions, and Hit is entered at 0.
    animator->SetTrigger("Hit");
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
}

TEST_F(AnimatorTest, ScaledTimeDrivesTheAnimation)
{
    Use(HitController);
    engine::Time::SetTimeScale(0.0f);
    RunFrames(3, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.0f);
    engine::Time::SetTimeScale(0.5f);
    // RunFrames takes unscaled lengths: 2 * 0.125 * 0.5 = 0.125.
    RunFrames(2, Frame);
    EXPECT_FLOAT_EQ(CurrentTime(), 0.125f);
}

struct ParameterMisuse
{
    const char* name;
    // A plain function pointer, so the lambdas given below must not capture.
    void (*call)(engine::Animator&);
    const char* error;
};

class ParameterMisuseTest : public AnimatorFixture, public ::testing::WithParamInterface<ParameterMisuse>
{};

TEST_P(ParameterMisuseTest, LogsOncePerNameAndLeavesTheParametersAlone)
{
    Use(R"({
      "parameters": [{"name": "Aim", "type": "bool"}, {"name": "MoveSpeed", "type": "float", "default": 0.5}],
      "clips": [{"name": "A", "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    // Called twice so that the count of one shows the second report is held back.
    GetParam().call(*animator);
    GetParam().call(*animator);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().error), 1);
    EXPECT_FALSE(animator->GetBool("Aim"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.5f);
}

// An integer is refused by a float parameter and not converted, which would have left 3 instead of
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Animator, ParameterMisuseTest,
    ::testing::Values(
        ParameterMisuse{"UnknownName", [](engine::Animator& a) { a.SetFloat("Speed", 1.0f); },
                        "'Speed' does not exist"},
        ParameterMisuse{"FloatAsBool", [](engine::Animator& a) { a.SetBool("MoveSpeed", true); }, "another type"},
        ParameterMisuse{"BoolAsTrigger", [](engine::Animator& a) { a.SetTrigger("Aim"); }, "another type"},
        ParameterMisuse{"IntOnFloat", [](engine::Animator& a) { a.SetInteger("MoveSpeed", 3); }, "another type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, WithoutAControllerNothingHappensAndOneLineIsLogged)
{
    // No controller is loaded here. The setter, Play and both frames share the one logged line.
    animator->SetFloat("MoveSpeed", 1.0f);
    animator->Play("Aim");
    RunFrames(2, Frame);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no controller"), 1);
}

TEST_F(AnimatorTest, IntegerConditionsPickTheState)
{
    Use(R"({
      "parameters": [{"name": "State", "type": "int"}],
      "clips": [{"name": "A", "loop": true, "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}, {"name": "One", "clip": "A"}, {"name": "Two", "clip": "A"}],
                  "anyState": [{"to": "One", "when": ["State == 1"]}, {"to": "Two", "when": ["State > 1", "State != 3"]}]}]
    })");
    // Conditions in one list must all hold. 2 passes both tests of the second transition; 1 passes
    // the first transition. 3 is above 1 but fails State != 3, so nothing fires and One stays.
    animator->SetInteger("State", 2);
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "Two");
    animator->SetInteger("State", 1);
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "One");
    animator->SetInteger("State", 3);
    RunFrames(1, Frame);
    EXPECT_EQ(Current(), "One");
    EXPECT_EQ(animator->GetInteger("State"), 3);
}

}  // namespace
