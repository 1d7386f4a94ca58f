/*
 * Drives tweens with fixed quarter-second frames and checks three things: the value each tween
 * writes through its setter, the callbacks it fires and the state its handle reports. The fixture
 * holds the animated value, a count of setter calls and a journal of callback names, which the
 * lambdas reach through `this`. A typical test builds a tween, steps time with RunFrames and
 * compares against a result worked out from the ease formula. The tweens live in the current
 * TweenManager, so tests also reach them there, by target or all at once, without a handle. Google
 * Test builds a new fixture object per test, so the value starts at zero each time.
 */
#include "engine/tween/Tween.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// Frames of a quarter second keep every position exact in binary.
constexpr float Quarter = 0.25f;

// The tweens made here capture `this`, so their lambdas are valid only as long as the fixture
// object lives.
class TweenTest : public testing_support::EngineFixture
{
protected:
    // Both the source of the getter and the sink of the setter. A test may change it directly to
    // play the part of other code moving the same value.
    float value = 0.0f;
    // Tells a tween that writes the same value again from one that has stopped writing, which
    // `value` alone can't show.
    int setterCalls = 0;
    std::vector<std::string> events;

    // Animates `value` from whatever it holds when the tween reads its start, not from a fixed
    // zero. Ease, loops and delay are left at their defaults, so a test with exact numbers usually
    // sets the ease itself.
    Tween Value(float end, float duration)
    {
        return engine::TweenTo<float>([this] { return value; },
                                      [this](float v) {
                                          value = v;
                                          ++setterCalls;
                                      },
                                      end, duration);
    }

    // Records every callback of the tween into `events`.
    Tween& Journal(Tween& tween)
    {
        // Takes the handle by reference and sets the callbacks on the tween behind it. Call it
        // before the first frame, or "Start" may already have gone by unrecorded.
        return tween.OnStart([this] { events.push_back("Start"); })
            .OnUpdate([this] { events.push_back("Update"); })
            .OnStepComplete([this] { events.push_back("Step"); })
            .OnComplete([this] { events.push_back("Complete"); })
            .OnKill([this] { events.push_back("Kill"); });
    }
};

TEST_F(TweenTest, MovesInItsFirstFrameWithTheDefaultOutQuadAndEndsOnTime)
{
    // OutQuad is 1 - (1 - t)^2, so the first frame at t = 0.25 gives 1 - 0.5625 = 0.4375. A tween
    // that spent its first frame at t = 0 would still show 0 there.
    Tween tween = Value(1.0f, 1.0f);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 0.4375f);
    RunFrames(2, Quarter);
    EXPECT_TRUE(tween.IsPlaying());
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    // One second is four frames, hence four setter calls. These two extra frames would raise the
    // count if a finished tween still wrote.
    RunFrames(2, Quarter);
    EXPECT_EQ(setterCalls, 4);
}

TEST_F(TweenTest, TheDefaultEaseIsASettingOfTheManager)
{
    engine::TweenManager::Current().defaultEase = Ease::Linear;
    Value(1.0f, 1.0f);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // The first tween is only a quarter done. It has to go before `value` is reset, or both tweens
    // would write to the same variable.
    engine::TweenManager::Current().KillAll();
    engine::TweenManager::Current().defaultEase = Ease::InQuad;
    value = 0.0f;
    // Unset drops the explicit ease and falls back to the manager's default. At t = 0.5 InQuad
    // gives 0.25, while a surviving OutCubic would give 0.875.
    Value(1.0f, 1.0f).SetEase(Ease::OutCubic).SetEase(Ease::Unset);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ACurveEaseMapsTheProgress)
{
    // The middle key puts the curve at 0.8 at half time, so the value is 0.8 * 10 = 8 after two
    // frames. Sampling exactly on the keys keeps the tangents out of the result.
    const engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.8f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    Value(10.0f, 1.0f).SetEase(curve);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 8.0f);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TheDelayHoldsTheValueAndTheStartIsReadWhenItEnds)
{
    // The half-second delay is exactly two frames. In the first, the tween counts as playing but
    // doesn't touch the value.
    Tween tween = Value(1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Journal(tween);
    RunFrames(1, Quarter);
    EXPECT_EQ(setterCalls, 0);
    EXPECT_TRUE(tween.IsPlaying());
    value = 0.5f;  // moved by something else during the delay
    // The delay ends exactly here with no time left over, so the tween starts and updates at
    // progress 0, writing back the 0.5 it has just read.
    RunFrames(1, Quarter);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update"}));
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Halfway from 0.5 to 1 is 0.75. A start read at creation would have been 0 and given 0.5
    // here.
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// One row of the loop table. The frame list sets how long the test runs, so its length should be a
// multiple of four to end on a loop boundary.
struct LoopCase
{
    const char* name;
    LoopType type;
    // -1 means loop without end.
    int loops;
    std::vector<float> perFrame;  // the value after each quarter-second frame, 1 s per loop
    // False for finite loops, since a finished tween is killed by default. True for the endless
    // one, which is still running when the list ends.
    bool activeAfter;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase>
{};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType)
{
    const LoopCase& c = GetParam();
    int steps = 0;
    // Linear ease makes each expected value a plain multiple of a quarter, so a mismatch points at
    // the loop logic and not at the ease.
    Tween tween = Value(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    for (std::size_t frame = 0; frame < c.perFrame.size(); ++frame) {
        RunFrames(1, Quarter);
        EXPECT_FLOAT_EQ(value, c.perFrame[frame]) << "after frame " << frame + 1;
    }
    // Four frames make a loop: 8 entries give 2 steps and 12 give 3. The last loop counts as a
    // step too.
    EXPECT_EQ(steps, int(c.perFrame.size()) / 4);
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
}

// An inner loop boundary already belongs to the next loop, so Restart shows 0 at frame 4, but the
// last boundary shows the end value, 1. Incremental starts its second loop where the first ended
// and runs from 1 to 2. The lambda names each test after its row, and Google Test requires those
// names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, false},
        LoopCase{"Yoyo", LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, false},
        LoopCase{"Incremental", LoopType::Incremental, 2, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f}, false},
        LoopCase{"EndlessYoyo",
                 LoopType::Yoyo,
                 -1,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
                 true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack)
{
    // InQuad gives 0.25^2 = 0.0625 after one frame. After seven, the way back has run 0.75 s and
    // is mirrored to t = 0.25, so it gives 0.0625 again. Easing the way back afresh would give 1 -
    // 0.5625 = 0.4375.
    Value(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 0.0625f);
    RunFrames(6, Quarter);  // a quarter second before the end of the way back
    EXPECT_FLOAT_EQ(value, 0.0625f);
}

TEST_F(TweenTest, ARelativeEndIsAnOffsetFromTheStart)
{
    value = 2.0f;
    // The end becomes 2 + 3 = 5. Without SetRelative the tween would run to 3.
    Value(3.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ASpeedBasedDurationFollowsTheDistance)
{
    // With SetSpeedBased the 5 is units per second, not seconds. A distance of 10 then takes 2 s,
    // so one second reaches 5. The duration is read after the tween has started, when the distance
    // is known.
    Tween tween = Value(10.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(tween.GetDuration(), 2.0f);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, AnIntTweenStepsInWholeNumbersAndCanChainFromItsCompletion)
{
    // A counter: 0 to 80 in 3 s, then 80 to 100 in 2 s, writing its text on every update.
    int n = 0;
    std::string text;
    const auto show = [&] { text = "[" + std::to_string(n) + "/100]"; };
    // InOutCirc passes through exactly one half at half time, so 1.5 s gives 40.
    engine::TweenTo<int>([&] { return n; }, [&](int v) { n = v; }, 80, 3.0f)
        .SetEase(Ease::InOutCirc)
        .OnUpdate(show)
        .OnComplete([&] {
            engine::TweenTo<int>([&] { return n; }, [&](int v) { n = v; }, 100, 2.0f)
                .SetEase(Ease::Linear)
                .OnUpdate(show);
        });
    RunFrames(6, Quarter);
    EXPECT_EQ(text, "[40/100]");
    // The follow-up tween is created inside this last frame but doesn't advance in it. Otherwise
    // the text would already be past 80.
    RunFrames(6, Quarter);
    EXPECT_EQ(text, "[80/100]");
    // 1.75 s of 2 s gives 80 + 20 * 0.875 = 97.5, which is short of 100 however it is rounded. The
    // eighth frame finishes the count.
    RunFrames(7, Quarter);
    EXPECT_NE(text, "[100/100]");
    RunFrames(1, Quarter);
    EXPECT_EQ(text, "[100/100]");
    EXPECT_EQ(engine::TweenManager::Current().GetActiveCount(), 0);
}

TEST_F(TweenTest, ColourAndVectorValuesBlendEveryComponent)
{
    engine::Color color = engine::Color::White();
    engine::Vector2 anchored{0.0f, -750.0f};
    // White to grey is 1 to 0.5 per channel, so 0.75 halfway. Alpha is 1 at both ends and must
    // stay there.
    engine::TweenTo([&] { return color; }, [&](engine::Color v) { color = v; }, engine::Color::Gray(), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // The relative end is added per component: (0, -750) + (10, 250) = (10, -500), with (5, -625)
    // at the midpoint.
    engine::TweenTo([&] { return anchored; }, [&](engine::Vector2 v) { anchored = v; }, engine::Vector2{10.0f, 250.0f},
                    1.0f)
        .SetEase(Ease::Linear)
        .SetRelative();
    RunFrames(2, Quarter);
    EXPECT_EQ(color, (engine::Color{0.75f, 0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(anchored, (engine::Vector2{5.0f, -625.0f}));
    // At 1.5 s the endless yoyo is halfway back, at 0.75 again, while the vector tween ended half
    // a second earlier and holds its end.
    RunFrames(4, Quarter);
    EXPECT_EQ(color, (engine::Color{0.75f, 0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(anchored, (engine::Vector2{10.0f, -500.0f}));
}

TEST_F(TweenTest, CallbacksRunInOrderOverLoops)
{
    // Two loops of two frames each take four frames, and the fifth must add nothing. "Step"
    // follows the "Update" of the frame that ends the loop, and "Complete" comes once, after the
    // last step.
    Tween tween = Value(1.0f, 0.5f).SetLoops(2);
    Journal(tween);
    RunFrames(5, Quarter);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update", "Update", "Step", "Update", "Update", "Step",
                                                "Complete", "Kill"}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst)
{
    for (const bool complete : {false, true}) {
        value = 0.0f;
        events.clear();
        Tween tween = Value(1.0f, 1.0f).SetEase(Ease::Linear);
        Journal(tween);
        RunFrames(1, Quarter);
        // Drops the "Start" and "Update" of the first frame, leaving just what Kill itself causes.
        events.clear();
        // Completing first writes the end value and runs the closing callbacks. A plain kill
        // leaves the value at 0.25 and reports "Kill" alone.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.25f);
        const std::vector<std::string> expected = complete
                                                      ? std::vector<std::string>{"Update", "Step", "Complete", "Kill"}
                                                      : std::vector<std::string>{"Kill"};
        EXPECT_EQ(events, expected);
        RunFrames(2, Quarter);
        EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.25f);
        tween.Kill();  // a second kill does nothing
        EXPECT_EQ(events.back(), "Kill");
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteButCanBeKilled)
{
    Tween tween = Value(1.0f, 1.0f).SetLoops(-1);
    Journal(tween);
    // There is no end to jump to, so Complete leaves the tween running and fires nothing.
    // Kill(true) skips the completion for the same reason but still kills.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"Kill"});
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn)
{
    Tween tween = Value(1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(1, Quarter);
    tween.Pause();
    // A full second, enough to finish the tween if the pause didn't hold. A paused tween stays
    // active but doesn't count as playing.
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The time before the pause still counts: 0.25 s plus these three frames make the full second.
    RunFrames(3, Quarter);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartItFirstReadAndKeepsOnStartOnce)
{
    // A reused slide: kept alive after completing, restarted for every showing.
    value = -750.0f;
    Tween tween = Value(-500.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25f);
    Journal(tween);
    // One frame of delay and two of motion: -750 + 250 * 0.5 = -625.
    RunFrames(3, Quarter);
    EXPECT_FLOAT_EQ(value, -625.0f);
    // Writes the start value at once, without waiting for a frame, and by default arms the delay
    // again.
    tween.Restart();
    EXPECT_FLOAT_EQ(value, -750.0f);
    RunFrames(1, Quarter);  // the delay again
    EXPECT_FLOAT_EQ(value, -750.0f);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, -500.0f);
    // With auto-kill off the handle stays valid after completion, which is what makes the next
    // Restart possible.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());

    // False skips the delay, so two frames already reach the midpoint. With the delay they would
    // reach a quarter, -687.5.
    tween.Restart(false);
    EXPECT_TRUE(tween.IsPlaying());
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, -625.0f);
    // There are three runs but one "Start", and one "Complete" because just the second run reached
    // its end.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Complete"), 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenBeforeTheDelayIsOver)
{
    value = 3.0f;
    Tween tween = Value(2.0f, 1.0f).SetRelative().SetDelay(5.0f).SetLoops(3);
    Journal(tween);
    RunFrames(1, Quarter);
    // The start is read now, though the delay has over four seconds to go, giving 3 + 2 = 5. The
    // skipped loops each report a step, but the value is written as one update.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update", "Step", "Step", "Step", "Complete", "Kill"}));
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroWhileUnscaledOnesGoOn)
{
    float unscaled = 0.0f;
    Value(1.0f, 1.0f).SetEase(Ease::Linear);
    engine::TweenTo<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // Half a second at scale 0.5 is 0.25 s for the scaled tween, while the other gets the whole
    // half second and finishes.
    engine::Time::SetTimeScale(0.5f);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenWithoutCallbacks)
{
    engine::SceneObject* object = engine::SceneObject::Create("Banner");
    // The target ties the tween to the life of the object, even though the value it animates lives
    // elsewhere.
    Tween tween = Value(1.0f, 1.0f).SetTarget(object->GetTransform());
    Journal(tween);
    RunFrames(1, Quarter);
    events.clear();
    engine::Destroy(object);
    RunFrames(1, Quarter);  // still there during the frame of the call
    const int callsBefore = setterCalls;
    // Time enough for the tween to finish, yet the setter isn't called again and neither
    // "Complete" nor "Kill" is recorded. The single "Update" comes from the frame of the Destroy
    // call.
    RunFrames(4, Quarter);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"Update"});
    EXPECT_EQ(engine::TweenManager::Current().GetActiveCount(), 0);
    // A handle that outlives its tween can still be called. Both calls do nothing.
    tween.Complete();
    tween.Restart();
    EXPECT_EQ(setterCalls, callsBefore);
}

TEST_F(TweenTest, ATweenOfAnInactiveObjectKeepsRunning)
{
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    Value(1.0f, 1.0f).SetTarget(panel).SetEase(Ease::Linear);
    // Only destruction ends a tween through its target. Deactivating the object leaves it running
    // to its end.
    panel->SetActive(false);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweensAreControlledByTarget)
{
    engine::SceneObject* a = engine::SceneObject::Create("A");
    engine::SceneObject* b = engine::SceneObject::Create("B");
    int material = 0;  // a target that is not an object, owned by b
    float other = 0.0f;
    Value(1.0f, 1.0f).SetTarget(a).SetEase(Ease::Linear);
    // The address is the key that later calls look up, and `b` is the object that owns it.
    Tween ofB = engine::TweenTo<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                    .SetTarget(&material, b)
                    .SetEase(Ease::Linear);
    RunFrames(1, Quarter);

    // The control functions return how many tweens they acted on.
    EXPECT_EQ(engine::PauseTweens(&material), 1);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.25f);
    EXPECT_TRUE(engine::TweenManager::Current().IsTweening(&material));
    // The second argument asks for playing tweens only, and this one is paused.
    EXPECT_FALSE(engine::TweenManager::Current().IsTweening(&material, true));
    EXPECT_EQ(engine::PlayTweens(&material), 1);

    EXPECT_EQ(engine::RestartTweens(a), 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Completing also kills, as auto-kill is on by default, so the KillTweens that follows finds
    // nothing for this target.
    EXPECT_EQ(engine::CompleteTweens(a), 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(engine::KillTweens(a), 0);  // completed and gone

    EXPECT_EQ(engine::KillTweens(&material), 1);
    EXPECT_FALSE(ofB.IsActive());
    // A null target matches nothing. The cast gives the null pointer a type, and so picks the
    // overload for objects.
    EXPECT_EQ(engine::KillTweens(static_cast<const engine::Object*>(nullptr)), 0);
}

TEST_F(TweenTest, KillAllCanCompleteEverything)
{
    float other = 0.0f;
    Value(1.0f, 1.0f);
    engine::TweenTo([&] { return other; }, [&](float v) { other = v; }, 2.0f, 1.0f);  // the type from the end value
    // No frame has run yet, so completing has to start both tweens first. The result counts the
    // tweens killed.
    EXPECT_EQ(engine::TweenManager::Current().KillAll(true), 2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(engine::TweenManager::Current().GetActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn)
{
    engine::SceneObject* object = engine::SceneObject::Create("Tip");
    float other = 0.0f;
    // Both tweens end in the same frame. If the exception escaped, it would break off that frame
    // and fail the test.
    Value(1.0f, 0.25f).SetTarget(object).OnComplete([] { throw std::runtime_error("boom"); });
    engine::TweenTo<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f);
    RunFrames(1, Quarter);
    EXPECT_TRUE(log.HasError("Exception in tween OnComplete of 'Tip': boom"));
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, ACallbackMayReplaceItself)
{
    Tween tween = Value(1.0f, 1.0f);
    int firstCalls = 0;
    int secondCalls = 0;
    const std::string capture(64, 'x');  // too large to sit inside the callback object
    // The lambda owns copies of the handle and the string. It is mutable because OnUpdate can't be
    // called on a const copy of the handle.
    tween.OnUpdate([&, tween, capture]() mutable {
        // Replaces the callback that is running right now. Its captures must stay alive until it
        // returns, because the next line still reads `capture`.
        tween.OnUpdate([&] { ++secondCalls; });
        firstCalls += int(capture.size()) / 64;  // the running callback's own state, after replacing it
    });
    // The first frame runs the original callback, and the other two run its replacement.
    RunFrames(3, Quarter);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2);
}

TEST_F(TweenTest, AZeroDurationTweenEndsInItsFirstFrame)
{
    Tween tween = Value(4.0f, 0.0f);
    Journal(tween);
    // With no scaled time passing, the tween must still finish: a zero duration counts as
    // complete, not as time divided by zero. All its callbacks run in that one frame.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update", "Step", "Complete", "Kill"}));
}

TEST_F(TweenTest, AMissingGetterOrSetterMakesNoTween)
{
    // The error is logged and an inactive handle comes back, so a caller can go on chaining
    // settings on it.
    Tween tween = engine::TweenTo<float>(
        nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.HasError("needs both a getter and a setter"));
    tween.SetEase(Ease::Linear).Kill();  // harmless on an inactive handle
}

}  // namespace
