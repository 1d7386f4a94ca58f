/*
 * Evaluates keyframe curves at chosen times and edits their key lists. Expected values are worked
 * out by hand from the Hermite formula, with ExpectSamples comparing a curve against several time
 * and value pairs. The editing test is one sequence in which each step relies on the keys left by
 * the previous one.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using engine::AnimationCurve;
using engine::Keyframe;

struct Sample
{
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples)
{
    for (const Sample& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at " << s.time;
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside)
{
    // Span 2, so tangents scale by 2: at the middle 0.5*1 + 0.125*2*2 + 0.5*3 - 0.125*2*-1 = 2.75.
    const AnimationCurve curve({Keyframe(0, 1, 0, 2), Keyframe(2, 3, -1, 0)});
    ExpectSamples(curve, {{-5, 1}, {0, 1}, {1, 2.75f}, {2, 3}, {9, 3}});
    // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.96875f, 1e-5f);
}

TEST(AnimationCurve, Presets)
{
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{0.5f, 1}, {1.5f, 3}, {-1, 0}, {3, 4}});
    // With flat ends the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{-1, 7}, {2.5f, 7}, {6, 7}});
    // Start and end share a time, so only one key remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);
    ExpectSamples(AnimationCurve(), {{0, 0}, {3, 0}});
    ExpectSamples(AnimationCurve({Keyframe(1, 4)}), {{0, 4}, {5, 4}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of the segment is enough to make it a step; the new value
    // appears exactly at the right key.
    ExpectSamples(AnimationCurve({Keyframe(0, 0, 0, Inf), Keyframe(1, 5)}), {{0.5f, 0}, {0.99f, 0}, {1, 5}});
    ExpectSamples(AnimationCurve({Keyframe(0, 2), Keyframe(1, 5, Inf, 0)}), {{0.5f, 2}, {1, 5}});
}

TEST(AnimationCurve, KeysStaySortedAndUniqueByTime)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(2, 4)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(2, 9)), -1);
    // A key added by time and value gets the slope through its neighbours.
    EXPECT_EQ(curve.AddKey(1, 1), 1);
    // The neighbours are (0, 0) and (2, 4), giving (4 - 0) / 2 = 2. It also shows that the refused
    // key with value 9 replaced nothing.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
    // Moving from time 1 to 3 passes the key at 2, so the returned index is the new position.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(3, 6)), 2);
    EXPECT_EQ(curve[2].time, 3.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 1)), -1);  // another key sits at 2
    curve.RemoveKey(0);
    // An index out of range is ignored, leaving two of the three keys.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 2.0f);
    const AnimationCurve unsorted({Keyframe(3, 0), Keyframe(1, 0), Keyframe(3, 5)});
    ASSERT_EQ(unsorted.Length(), 2);
    EXPECT_EQ(unsorted[0].time, 1.0f);
}

}  // namespace
