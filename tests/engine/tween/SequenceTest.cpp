/*
 * Plays sequences frame by frame and checks the values, the order of callbacks and who is still
 * alive. Track supplies linear tweens over the fixture's floats and Mark supplies plain callbacks;
 * both append to the same events list, so one comparison shows the order across a whole timeline.
 * A test builds its sequence first and then advances time with RunFrames, because a sequence that
 * has started refuses further tweens. The tweens refer to the fixture's fields directly, so those
 * fields must outlive the playback.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

// The frame step in seconds. A quarter is exact in binary, so sums such as 0.5 or 1.5 land on
// timeline points without rounding error.
constexpr float Quarter = 0.25f;

class SequenceTest : public testing_support::EngineFixture
{
protected:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> events;

    // A linear 0 -> 1 tween of one of the fields, logging its start and end as "<name>.Start" / "<name>.Complete".
    Tween Track(float& field, const char* name, float duration)
    {
        // The getter supplies the start value, so a field that is used again must be set back to 0
        // first for the 0 to 1 range to hold.
        return engine::TweenTo<float>([&field] { return field; }, [&field](float v) { field = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(std::string(name) + ".Start"); })
            .OnComplete([this, name] { events.push_back(std::string(name) + ".Complete"); });
    }
    std::function<void()> Mark(const char* name)
    {
        // Only the pointer is captured, so the name must outlive the callback, as the string
        // literals passed here do.
        return [this, name] { events.push_back(name); };
    }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksPlayInTimelineOrder)
{
    Sequence sequence = engine::NewSequence();
    // On the timeline A runs from 0 to 1 and B from 0 to 0.5, the interval ends at 1.5 where the
    // callback sits, and C runs from 1.5 to 2.5. Early is placed at 0.25 without moving the end.
    sequence.Append(Track(a, "A", 1.0f))
        .Join(Track(b, "B", 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("Callback"))
        .Append(Track(c, "C", 1.0f))
        .InsertCallback(0.25f, Mark("Early"))
        .OnStart(Mark("Sequence.Start"))
        .OnComplete(Mark("Sequence.Complete"));
    EXPECT_FLOAT_EQ(sequence.GetDuration(), 2.5f);

    RunFrames(1, Quarter);
    // The first frame lands exactly on 0.25, which already counts as reaching Early.
    EXPECT_EQ(events, (std::vector<std::string>{"Sequence.Start", "A.Start", "B.Start", "Early"}));
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    RunFrames(5, Quarter);  // 1.5 s: the interval is over
    // At 1.5 s C stands exactly at its start and has not moved yet.
    EXPECT_FLOAT_EQ(c, 0.0f);
    RunFrames(4, Quarter);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Sequence.Start", "A.Start", "B.Start", "Early", "B.Complete", "A.Complete",
                                        "Callback", "C.Start", "C.Complete", "Sequence.Complete"}));
    EXPECT_FLOAT_EQ(c, 1.0f);
    // A finished sequence is dropped by default; the restart test below turns that off.
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, InsertPlacesATweenAtATimeAndItsDelayAddsToIt)
{
    Sequence sequence = engine::NewSequence();
    sequence.Append(Track(a, "A", 1.0f)).Insert(0.5f, Track(b, "B", 1.0f).SetDelay(0.25f));
    // The delay comes on top of the insert time: 0.5 + 0.25 + 1 = 1.75. B therefore still rests at
    // 0.75 s and has done a quarter of its way at 1 s.
    EXPECT_FLOAT_EQ(sequence.GetDuration(), 1.75f);
    RunFrames(3, Quarter);
    EXPECT_FLOAT_EQ(b, 0.0f);
    RunFrames(1, Quarter);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsPutTheNestedTweensBackToTheirStart)
{
    // A hint: shrink, move to the end point, grow back, from the start again without end.
    engine::SceneObject* hint = engine::SceneObject::Create("Hint");
    engine::Transform* transform = hint->GetTransform();
    Sequence sequence = engine::NewSequence();
    // The shrink takes 0 to 0.5 s, the move 0.5 to 1.5 s and the growth 1.5 to 2 s.
    sequence.Append(engine::TweenScale(transform, 0.7f, 0.5f).SetEase(Ease::Linear))
        .Append(engine::TweenLocalPosition(transform, {100.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear))
        .Append(engine::TweenScale(transform, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1);
    int steps = 0;
    sequence.OnStepComplete([&] { ++steps; });

    RunFrames(4, Quarter);
    // At 1 s the shrink is over and the move is half done.
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.7f);
    EXPECT_FLOAT_EQ(transform->GetLocalPosition().x, 50.0f);
    RunFrames(3, Quarter);
    // At 1.75 s the growth from 0.7 to 1 is halfway, which gives 0.85.
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.85f);
    RunFrames(1, Quarter);  // 2 s: a new loop begins at the start values
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(transform->GetLocalPosition().x, 0.0f);
    RunFrames(1, Quarter);
    // At 2.25 s the scale is 0.85 again, this time on the way down. The position tells the two
    // moments apart: it is 0 here but was 100 at 1.75 s.
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(transform->GetLocalPosition().x, 0.0f);
    EXPECT_TRUE(sequence.IsPlaying());
}

TEST_F(SequenceTest, AYoyoLoopPlaysTheTimelineBackwards)
{
    Sequence sequence = engine::NewSequence();
    sequence.Append(Track(a, "A", 1.0f))
        .Append(Track(b, "B", 1.0f))
        .AppendCallback(Mark("End"))
        .InsertCallback(1.5f, Mark("Middle"));
    sequence.SetLoops(2, LoopType::Yoyo);
    // The timeline is 2 s long, so 2.5 s of play folds back to 1.5 s: A is complete and B is half
    // done.
    RunFrames(10, Quarter);  // half a second back from the end
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // 3.5 s folds back to 0.5 s, where B is at its start again and A is halfway.
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    // A callback is crossed once each way; the one at the turning point only once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Middle"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "End"), 1);
}

TEST_F(SequenceTest, CallbacksAtTheStartFireEveryRestartLoop)
{
    Sequence sequence = engine::NewSequence();
    sequence.InsertCallback(0.0f, Mark("Begin")).AppendInterval(0.5f).AppendCallback(Mark("End")).SetLoops(3);
    // Six frames cover three loops of 0.5 s. Where two loops meet, End must fire before the Begin
    // of the next one, although both fall on the same moment.
    RunFrames(6, Quarter);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "End", "Begin", "End", "Begin", "End"}));
}

TEST_F(SequenceTest, AnEasedSequenceMovesItsTimelineByTheEase)
{
    Sequence sequence = engine::NewSequence();
    sequence.Append(Track(a, "A", 1.0f)).SetEase(Ease::InQuad);
    RunFrames(2, Quarter);
    // Halfway through, InQuad puts the timeline at 0.5 * 0.5 = 0.25 s, and the linear tween inside
    // follows it.
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsTweensAndCompletingRunsThemAll)
{
    for (const bool complete : {false, true}) {
        // The second pass must not start from the values that the first pass left.
        a = b = 0.0f;
        events.clear();
        // This handle is kept to see that the nested tween ends with its sequence.
        Tween first = Track(a, "A", 1.0f);
        Sequence sequence = engine::NewSequence();
        sequence.Append(first).Append(Track(b, "B", 1.0f)).OnKill(Mark("Sequence.Kill"));
        RunFrames(1, Quarter);
        // Killed at 0.25 s, the plain kill leaves a at 0.25 and b at 0, while the completing kill
        // takes both to 1, even though B has not started.
        sequence.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FLOAT_EQ(b, complete ? 1.0f : 0.0f);
        EXPECT_EQ(events.back(), "Sequence.Kill");
        // Further frames must change nothing once the sequence is dead.
        RunFrames(2, Quarter);
        EXPECT_FLOAT_EQ(a, complete ? 1.0f : 0.25f);
    }
}

TEST_F(SequenceTest, RestartReplaysFromTheStartValues)
{
    Sequence sequence = engine::NewSequence();
    // Without this the sequence would be gone at its end and could not be restarted.
    sequence.Append(Track(a, "A", 0.5f)).Append(Track(b, "B", 0.5f)).SetAutoKill(false);
    RunFrames(4, Quarter);
    EXPECT_TRUE(sequence.IsComplete());
    sequence.Restart();
    // The start values are back at once, before another frame runs.
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    RunFrames(3, Quarter);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, RunsOnUnscaledTimeWhenSetSoWhateverItsTweensSay)
{
    Sequence sequence = engine::NewSequence();
    sequence.Append(Track(a, "A", 1.0f)).SetUpdate(true);
    // Scaled time now stands still, so progress can come only from unscaled time. The nested tween
    // was not set to it and moves all the same.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(2, Quarter);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesIsDroppedAndTheRestPlaysOn)
{
    engine::SceneObject* star = engine::SceneObject::Create("Star");
    int writesAfterDeath = 0;
    bool dead = false;
    Sequence sequence = engine::NewSequence();
    sequence
        .Append(engine::TweenTo<float>([&] { return a; },
                                       [&](float v) {
                                           a = v;
                                           if (dead) ++writesAfterDeath;
                                       },
                                       1.0f, 1.0f)
                    .SetTarget(star)
                    .OnComplete(Mark("Star.Complete")))
        .Join(Track(b, "B", 1.0f));
    RunFrames(1, Quarter);
    engine::Destroy(star);
    RunFrames(1, Quarter);
    // Raised only after a frame has followed the destruction, so the count covers the frames after
    // that one.
    dead = true;
    RunFrames(2, Quarter);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"B.Start", "B.Complete"}));
}

TEST_F(SequenceTest, MisuseIsRefusedWithAnErrorLine)
{
    Tween started = Track(a, "A", 1.0f);
    RunFrames(1, Quarter);
    Sequence sequence = engine::NewSequence();
    sequence.Append(started);
    EXPECT_TRUE(log.HasError("once it has started"));
    // The refused tween adds nothing to the timeline.
    EXPECT_FLOAT_EQ(sequence.GetDuration(), 0.0f);

    Tween nested = Track(b, "B", 1.0f).SetLoops(-1);
    Sequence other = engine::NewSequence();
    other.Append(nested);
    EXPECT_TRUE(log.HasError("endless loops plays once"));
    // The endless loop is cut to a single play, which gives the sequence a finite length of 1 s.
    EXPECT_FLOAT_EQ(other.GetDuration(), 1.0f);
    nested.Pause();
    EXPECT_TRUE(log.HasError("Cannot pause a tween inside a sequence"));
    // The tweens of this test were given no target, and a null target must not match them.
    EXPECT_EQ(engine::KillTweens(static_cast<const void*>(nullptr)), 0);

    RunFrames(1, Quarter);
    other.Append(Track(c, "C", 1.0f));
    EXPECT_TRUE(log.HasError("a sequence that has started"));
    // Together with the frame above this makes 1 s, the full length of the sequence. It ends on
    // time, so the late append did not lengthen it, and b reaches 1, so the refused pause had no
    // effect.
    RunFrames(3, Quarter);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(SequenceTest, KillByTargetLeavesNestedTweensToTheirSequence)
{
    engine::SceneObject* row = engine::SceneObject::Create("Row");
    Sequence sequence = engine::NewSequence();
    sequence.Append(engine::TweenScale(row->GetTransform(), 2.0f, 1.0f));
    // The count is 0 because the nested tween belongs to its sequence, and the scale still reaches
    // 2 afterwards.
    EXPECT_EQ(engine::KillTweens(row->GetTransform()), 0);
    RunFrames(4, Quarter);
    EXPECT_FLOAT_EQ(row->GetTransform()->GetLocalScale().y, 2.0f);
}

}  // namespace
