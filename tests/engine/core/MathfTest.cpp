/*
 * Pins down the numeric edge cases of the maths helpers: ties in rounding, saturation at the int
 * limits, reversed ranges, angles across 0 and 360, and time steps of zero. Most tests compare
 * single calls with worked values, often from small tables. The damping and noise tests instead
 * run many steps and check properties of the sequence, such as not overshooting or not jumping.
 * Exact comparison is used where the result is exactly representable, a tolerance elsewhere.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using engine::Mathf;

struct RoundCase
{
    float value;
    int expected;
};

class RoundToIntTest : public ::testing::TestWithParam<RoundCase>
{};

TEST_P(RoundToIntTest, RoundsHalfToEvenAndSaturates)
{
    EXPECT_EQ(Mathf::RoundToInt(GetParam().value), GetParam().expected);
    // Round returns a float and does not saturate, so 1e10 has no matching int to compare with.
    // NaN fails this comparison and is skipped as well.
    if (std::fabs(GetParam().value) < 1e9f) {
        EXPECT_EQ(Mathf::Round(GetParam().value), float(GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Mathf, RoundToIntTest,
                         ::testing::Values(RoundCase{2.5f, 2}, RoundCase{3.5f, 4}, RoundCase{-2.5f, -2},
                                           RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{-0.5f, 0},
                                           RoundCase{2.4f, 2}, RoundCase{-2.6f, -3}, RoundCase{1e10f, 2147483647},
                                           RoundCase{-1e10f, -2147483647 - 1},
                                           RoundCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(Mathf, FloorAndCeilToIntGoTowardsTheirSide)
{
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(1.99f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // 3e9 is above the largest int, so the result stops at that limit.
    EXPECT_EQ(Mathf::CeilToInt(3e9f), 2147483647);
}

struct ClampCase
{
    float value, min, max, expected;
};

TEST(Mathf, ClampKeepsItsOrderWhenMinExceedsMax)
{
    const ClampCase cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        // min > max: below min gives min, otherwise above max gives max.
        {5, 10, 0, 10},
        {-1, 10, 0, 10},
        {20, 10, 0, 0},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
        // The table holds whole numbers only, so the casts to int lose nothing.
        EXPECT_EQ(Mathf::Clamp(int(c.value), int(c.min), int(c.max)), int(c.expected));
    }
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

struct AngleCase
{
    float current, target, expected;
};

TEST(Mathf, DeltaAngleTakesTheShortWayRound)
{
    // The result lies above -180 and up to 180 inclusive. From 10 to 350 the difference of 340
    // becomes -20, and exactly half a turn gives +180 whichever way it is asked.
    const AngleCase cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                               {0, 540, 180},  {90, -270, 0}, {-720, 45, 45}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

TEST(Mathf, AngleInterpolationWrapsAcrossZero)
{
    // The result is not wrapped: 350 plus half of the 20 degree step gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);  // t clamps
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 30 exceeds the remaining 20, so the target is returned as it was given: 10, not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong)
{
    // The angle struct is reused here: current is the value, target the length. Negative input
    // wraps upwards, so -10 with length 360 gives 350, and the length itself gives 0.
    const AngleCase repeats[] = {{370, 360, 10}, {-10, 360, 350}, {3, 3, 0}, {7.5f, 2.5f, 0}, {-0.25f, 1, 0.75f}};
    for (const AngleCase& c : repeats)
        EXPECT_NEAR(Mathf::Repeat(c.current, c.target), c.expected, 1e-5f);
    // With length 2 the pattern repeats every 4: 3 is on the way back and gives 1.
    const AngleCase bounces[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const AngleCase& c : bounces)
        EXPECT_NEAR(Mathf::PingPong(c.current, c.target), c.expected, 1e-5f) << c.current;
}

TEST(Mathf, InterpolationHelpers)
{
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 15), 1.0f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 1, 3), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, ApproximatelyIsRelative)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.00001 is too
    // much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Near zero the relative tolerance shrinks to almost nothing, so even this tiny value counts
    // as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        // velocity is updated by the call and carries the motion from frame to frame, so it must
        // be kept between calls.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Reset so that the speed left from the first run does not affect the next case.
    velocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_LT(limited, 0.2f + 1e-4f);  // at most maxSpeed * deltaTime
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeKeepsVelocityFinite)
{
    float velocity = 0.0f;
    // Deriving the velocity by dividing by a zero time step would give NaN, which would then spoil
    // every later call.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.2f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, 0.0f), 1.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Mathf, SmoothDampAngleCrossesZero)
{
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int frame = 0; frame < 600; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 0.02f);
    // The angle takes the short way up through 360 and settles at 370, the target's equivalent
    // nearest to the start, not at 10.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(Mathf, PowersOfTwo)
{
    // Ties go up: 3 is as far from 2 as from 4 and gives 4, and 6 gives 8. Zero and negative input
    // give 0.
    const int closest[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {7, 8}, {1000, 1024}, {-5, 0}};
    for (const auto& c : closest)
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c[0]), c[1]) << c[0];
    EXPECT_EQ(Mathf::NextPowerOfTwo(17), 32);
    EXPECT_EQ(Mathf::NextPowerOfTwo(16), 16);
    // Zero passes as a power of two here, so callers that must exclude it need their own check.
    EXPECT_TRUE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
}

TEST(Mathf, PerlinNoiseIsSmoothAndBounded)
{
    // At whole coordinates gradient noise contributes nothing, which leaves the constant middle
    // value that the loop below measures against.
    EXPECT_NEAR(Mathf::PerlinNoise(3.0f, 7.0f), 0.4652731f, 1e-6f);
    float previous = Mathf::PerlinNoise(0.05f, 0.37f);
    bool varies = false;
    for (int step = 1; step < 2000; ++step) {
        const float value = Mathf::PerlinNoise(0.05f + step * 0.01f, 0.37f + step * 0.003f);
        ASSERT_GE(value, -0.1f);
        ASSERT_LE(value, 1.1f);
        ASSERT_LT(std::fabs(value - previous), 0.05f) << step;
        // Guards against a constant function, which would pass the range and smoothness checks.
        varies = varies || std::fabs(value - 0.4652731f) > 0.1f;
        previous = value;
    }
    EXPECT_TRUE(varies);
}

}  // namespace
