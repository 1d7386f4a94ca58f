/*
 * Checks the random number source and the static front that forwards to it. Seeded sources show
 * that sequences repeat and that many draws stay in bounds, while a source returning a chosen word
 * forces the exact ends of the float range. The static calls are compared with a twin source of
 * the same seed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace {
using engine::Random;
using engine::RandomSource;

// Replays fixed raw words, so the range ends can be forced.
class ScriptedSource final : public RandomSource
{
public:
    explicit ScriptedSource(std::uint32_t word) : word(word) {}
    std::uint32_t NextUInt() override { return word; }

private:
    std::uint32_t word;
};

class RandomTest : public ::testing::Test
{
protected:
    // An installed source is a local of the test body, so the static front must let go of it
    // before another test draws.
    void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(RandomTest, SameSeedSameSequence)
{
    RandomSource a(1234);
    RandomSource b(1234);
    RandomSource c(1235);
    // Two seeds may agree on a single draw, so one difference within the hundred is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = a.NextUInt();
        ASSERT_EQ(value, b.NextUInt());
        differs = differs || value != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    a.InitState(1234);
    b.SetState(RandomSource(1234).GetState());
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST_F(RandomTest, IntRangeExcludesMaxAndSwapsWhenReversed)
{
    RandomSource source(7);
    // With 2000 draws, missing one of at most five values is practically impossible, so the sets
    // can be compared exactly.
    std::set<int> forward;
    std::set<int> reversed;
    for (int i = 0; i < 2000; ++i) {
        forward.insert(source.Range(0, 3));
        // The first bound stays included and the second excluded even when reversed, which gives 1
        // to 5.
        reversed.insert(source.Range(5, 0));
    }
    EXPECT_EQ(forward, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(source.Range(4, 4), 4);
    // The span of 2^32 - 1 doesn't fit in an int.
    const int wide = source.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(RandomTest, FloatRangeReachesBothEnds)
{
    // All 23 low bits set gives exactly 1, so the upper float bound can be drawn, unlike the
    // integer one.
    ScriptedSource top(0x7FFFFFu);
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(top.Range(2.0f, 5.0f), 5.0f);
    ScriptedSource bottom(0x80000000u);  // only bits above the 23 used
    EXPECT_EQ(bottom.Value(), 0.0f);
    EXPECT_EQ(bottom.Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(bottom.Range(5.0f, 2.0f), 5.0f);

    RandomSource source(99);
    for (int i = 0; i < 5000; ++i) {
        const float value = source.Range(-1.5f, 0.25f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 0.25f);
    }
}

TEST_F(RandomTest, GeometricDrawsStayOnOrInsideTheUnitShapes)
{
    RandomSource source(5);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(source.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(source.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(source.InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
        const engine::Quaternion q = source.RotationUniform();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST_F(RandomTest, StaticCallsUseTheInstalledSource)
{
    RandomSource installed(42);
    // Being seeded alike, the twin predicts what the static calls should return as long as both
    // are drawn from in step.
    RandomSource twin(42);
    Random::SetSource(&installed);
    EXPECT_EQ(Random::Range(0, 1000000), twin.Range(0, 1000000));
    EXPECT_EQ(Random::Value(), twin.Value());
    Random::InitState(3);
    EXPECT_EQ(installed.GetState().x, RandomSource(3).GetState().x);
    Random::SetSource(nullptr);
    EXPECT_NE(&Random::Source(), &installed);
}

}  // namespace
