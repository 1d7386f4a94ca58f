/*
 * Checks how animation tracks and clips order their keys and events, work out their length and
 * give values between and outside the keys. The objects are built directly in code, with no engine
 * fixture and no files.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TransformProperty;
using engine::TransformTrack;
using engine::Vector3;

// Keys may be given in any order. The third one shares time 0 with the first and replaces it, so
// two of the three remain.
TEST(AnimationClipTest, ALaterKeyAtTheSameTimeReplacesTheEarlierOne)
{
    const TransformTrack track("Arms", TransformProperty::Position, {{0, {1, 0, 0}}, {1, {2, 0, 0}}, {0, {3, 0, 0}}});
    ASSERT_EQ(track.GetKeys().size(), 2u);
    EXPECT_EQ(track.Sample(0.0f), Vector3(3, 0, 0));
    EXPECT_EQ(track.Sample(-1.0f), Vector3(3, 0, 0));  // held before the first key and after the last
    EXPECT_EQ(track.Sample(5.0f), Vector3(2, 0, 0));
}

TEST(AnimationClipTest, EventsAtOneTimeKeepTheOrderTheyWereAdded)
{
    engine::AnimationClip clip("Jump");
    for (const char* name : {"B", "A", "C"})
        clip.AddEvent({0.5f, name, {}});
    // Added last but earliest in time, so it must move to the front, while the three events at 0.5
    // keep their order B, A, C.
    clip.AddEvent({0.1f, "First", {}});
    std::vector<std::string> order;
    for (const engine::AnimationEvent& event : clip.GetEvents())
        order.push_back(event.functionName);
    EXPECT_EQ(order, (std::vector<std::string>{"First", "B", "A", "C"}));
    EXPECT_FLOAT_EQ(clip.GetLength(), 0.5f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.GetLength(), 2.0f);
    // A negative length removes the one set by hand, and the clip goes back to the time of its
    // last event, 0.5.
    clip.SetLength(-1.0f);
    EXPECT_FLOAT_EQ(clip.GetLength(), 0.5f);
}

// Compares the sampled rotation with the one built from the sampled angles at 21 points. Turning
// straight from the first key to the last would take the shorter way round and miss the 200
// degrees about y.
TEST(AnimationClipTest, RotationStaysCloseToTheEulerPathOnEveryAxis)
{
    const TransformTrack track("Arms", TransformProperty::Rotation, {{0, {0, 0, 0}}, {1, {80, 200, -150}}});
    for (int step = 0; step <= 20; ++step) {
        const float t = float(step) / 20.0f;
        const float degrees =
            engine::Quaternion::Angle(track.SampleRotation(t), engine::Quaternion::Euler(track.Sample(t)));
        EXPECT_LT(degrees, 1.0f) << "at " << t;
    }
}

TEST(AnimationClipTest, StepRotationHoldsEachKey)
{
    const TransformTrack track("Arms", TransformProperty::Rotation, {{0, {0, 10, 0}}, {1, {0, 170, 0}}},
                               engine::Interpolation::Step);
    // Just before the second key the first still holds; at exactly 1.0 the second applies.
    EXPECT_NEAR(track.SampleRotation(0.99f).EulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(track.SampleRotation(1.0f).EulerAngles().y, 170.0f, 1e-3f);
}

}  // namespace
