/*
 * Compares the ease functions with known values and checks the lookup from number to ease. For
 * numbers 1 to 22 one table row feeds both the formula test and the lookup test. Numbers 23 to 31
 * are looked up in a loop and checked only at their two ends, and separate tests probe the back,
 * elastic, bounce and flash shapes in between. The numbers 0 and 36 must fall back to the linear
 * ease.
 */
#include "engine/tween/Ease.h"

#include "engine/core/AnimationCurve.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Expected values from the textbook formulas, at t = 0, 0.25, 0.5, 0.75 and 1.
struct EaseCase
{
    // The number that the lookup must turn into the ease of the same row.
    int number;
    Ease ease;
    std::array<float, 5> expected;
};

class NumberedEaseTest : public ::testing::TestWithParam<EaseCase>
{};

TEST_P(NumberedEaseTest, MatchesTheStandardFormula)
{
    const EaseCase& c = GetParam();
    // These times pair by index with the expected values of each row, so both arrays must keep the
    // same order.
    constexpr std::array<float, 5> times{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(EvaluateEase(c.ease, times[i]), c.expected[i], 1e-6f) << "t = " << times[i];
}

TEST_P(NumberedEaseTest, IsFoundByItsNumber) { EXPECT_EQ(engine::EaseFromNumber(GetParam().number), GetParam().ease); }

// The rows can be recomputed by hand: InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and OutQuad is 1 -
// 0.75 * 0.75 = 0.4375. The exponential rows need exact ends: the bare power 2^(10(t - 1)) gives
// about 0.00098 at t = 0, far outside the tolerance around 0.
INSTANTIATE_TEST_SUITE_P(
    Ease, NumberedEaseTest,
    ::testing::Values(EaseCase{1, Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
                      EaseCase{2, Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
                      EaseCase{3, Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
                      EaseCase{4, Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
                      EaseCase{5, Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
                      EaseCase{6, Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
                      EaseCase{7, Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
                      EaseCase{8, Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
                      EaseCase{9, Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
                      EaseCase{10, Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
                      EaseCase{11, Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
                      EaseCase{12, Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
                      EaseCase{13, Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
                      EaseCase{14, Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
                      EaseCase{15, Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
                      EaseCase{16, Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
                      EaseCase{17, Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
                      EaseCase{18, Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
                      EaseCase{19, Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
                      EaseCase{20, Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
                      EaseCase{21, Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
                      EaseCase{22, Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}}));

TEST(EaseTest, TheRestOfTheSetStartsAtZeroAndEndsAtOne)
{
    // Starts right after the last number of the table above.
    for (int number = 23; number <= 31; ++number) {
        const Ease ease = engine::EaseFromNumber(number);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << number;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << number;
    }
}

TEST(EaseTest, BackOvershootsByItsShapeAndElasticSwingsPastTheEnd)
{
    // Out-back peaks above 1, higher with a larger overshoot; in-back dips below 0 first.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f), 1.0f);
    // The first value in the braces is the overshoot. By the usual formula, t = 0.6 gives about
    // 1.10 for an overshoot of 1.70158 and 1.224 for 3.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, {3.0f, 0.0f}), EvaluateEase(Ease::OutBack, 0.6f));
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    // This is t * t * ((s + 1) * t - s) with s = 1.70158, about -0.088, so it also pins the
    // default overshoot.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f), 1e-6f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);  // the first bounce touches the end
    EXPECT_NEAR(EvaluateEase(Ease::InOutBounce, 0.5f), 0.5f, 1e-6f);
}

TEST(EaseTest, FlashSwingsBetweenTheEndsItsCountOfTimes)
{
    // Three swings: up by a third, back down by two thirds, up at the end.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    // With no shape passed, these calls rely on a default count of three, each swing taking a
    // third of the time.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f), 1.0f, 1e-6f);
    // An even count comes back to the start.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, {2.0f, 0.0f}), 0.0f, 1e-6f);
    // Two swings last half the time each, so the peak is at 0.5 and the ease ends at 0 rather than
    // 1.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, {2.0f, 0.0f}), 1.0f, 1e-5f);
    // Settling pulls the swing back towards the final value.
    EXPECT_GT(EvaluateEase(Ease::Flash, 2.0f / 3.0f, {3.0f, 1.0f}), 0.5f);
}

TEST(EaseTest, AnUnknownNumberLogsAndFallsBackToLinear)
{
    // Must exist before the lookups to catch the error they log.
    testing_support::LogCapture log;
    EXPECT_EQ(engine::EaseFromNumber(0), Ease::Linear);
    EXPECT_EQ(engine::EaseFromNumber(36), Ease::Linear);
    EXPECT_TRUE(log.HasError("No ease has the number 36"));
}

}  // namespace
