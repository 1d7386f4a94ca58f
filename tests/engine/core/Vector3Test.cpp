/*
 * Checks the vector maths against results worked out by hand, mainly for Vector3, with shorter
 * passes over Vector2, Vector4 and their conversions. The tests need no running engine, as they
 * call value operations and compare what comes back. Many cases sit on an edge: zero vectors,
 * opposite directions, negative steps, blend factors above 1 and a zero time step. Vector
 * comparisons with EXPECT_EQ go through the type's own approximate ==, while ExpectNear sets its
 * tolerance per component.
 */
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Used where sines and square roots add rounding error, so the allowed gap is visible here and not
// hidden in operator==.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3, DirectionsAreLeftHandedYUp)
{
    // The argument order fixes the handedness: swapping the two vectors would give the opposite
    // direction.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // Turning from +X to +Z about +Y is a negative (leftward) turn, and AngleAxis agrees.
    const float angle = Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up());
    EXPECT_NEAR(angle, -90.0f, 1e-4f);
    ExpectNear(Quaternion::AngleAxis(angle, Vector3::Up()) * Vector3::Right(), Vector3::Forward());
}

TEST(Vector3, NormalizedGivesZeroBelowTheThreshold)
{
    ExpectNear(Vector3(3, 4, 0).Normalized(), {0.6f, 0.8f, 0.0f});
    // The cut-off lies between these two lengths: 9e-6 gives zero, while 2e-5 still scales up to a
    // full unit.
    EXPECT_EQ(Vector3(0, 9e-6f, 0).Normalized().y, 0.0f);
    EXPECT_EQ(Vector3(0, 2e-5f, 0).Normalized().y, 1.0f);
    Vector3 v(0, 0, -5);
    v.Normalize();
    EXPECT_EQ(v.z, -1.0f);
}

TEST(Vector3, EqualityIsApproximate)
{
    // The tolerance lies between these two cases: a gap of about 9e-6 counts as equal, one of
    // about 2e-5 does not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2.1f, 3));
}

TEST(Vector3, ArithmeticAndIndexing)
{
    Vector3 v(1, 2, 3);
    v += Vector3(1, 1, 1);
    v *= 2.0f;
    // Each component gains 1 and is then doubled, so 1, 2, 3 becomes 4, 6, 8.
    EXPECT_EQ(v, Vector3(4, 6, 8));
    EXPECT_EQ(-v / 2.0f, Vector3(-2, -3, -4));
    v[1] = 7.0f;
    EXPECT_EQ(v[1], 7.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
    // The difference is (3, 4, 0), whose length is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
}

struct AngleCase
{
    Vector3 from, to;
    // Expected unsigned angle, so swapping from and to would not change it.
    float degrees;
};

TEST(Vector3, AngleBetweenVectors)
{
    // A zero vector has no direction, and the expected answer is 0 rather than NaN. The last row
    // shows that length plays no part.
    const AngleCase cases[] = {{Vector3::Right(), Vector3::Up(), 90},
                               {Vector3::Right(), Vector3::Left(), 180},
                               {Vector3(1, 1, 0), Vector3::Right(), 45},
                               {Vector3::Zero(), Vector3::Up(), 0},
                               {Vector3(2, 0, 0), Vector3(5, 0, 0), 0}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection)
{
    // The second vector gives only a direction: its length of 5 does not scale the result.
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3));
    // With a zero normal there is nothing to remove, so the vector comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::Zero()), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
}

TEST(Vector3, MoveTowardsAndClampMagnitude)
{
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // The step of 3 is longer than the distance of 1, so the move stops at the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), -2), Vector3(-2, 0, 0));
    // Length 10 is halved to 5 with the direction kept; the shorter vector below is left as it is.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5), Vector3(0, 1, 1));
    // Lerp holds 1.5 down to 1 and stops at the end point, while LerpUnclamped runs on to 1.5
    // times the target.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2, 4, 6), 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3(2, 4, 6), 1.5f), Vector3(3, 6, 9));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength)
{
    const float h = std::sqrt(0.5f);
    // Halfway is a 45 degree turn, with the length blended from 1 and 2 to 1.5.
    ExpectNear(Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 2.0f, 0.5f), Vector3(h, 0, h) * 1.5f);
    ExpectNear(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Forward());
    // Opposite vectors still turn through a perpendicular instead of shrinking through zero.
    const Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-5f);
    // A zero start has no direction to turn from, so only the length grows: 4 x 0.25 = 1.
    ExpectNear(Vector3::Slerp(Vector3::Zero(), Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0));
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength)
{
    const float h = std::sqrt(0.5f);
    // The turn limit is in radians. PI / 4 covers half of the right angle, and the length may grow
    // by 0.5, from 1 to 1.5.
    ExpectNear(Vector3::RotateTowards(Vector3::Right(), Vector3::Forward() * 3.0f, Mathf::PI / 4, 0.5f),
               Vector3(h, 0, h) * 1.5f);
    // Both limits exceed what is needed, so the result lands on the target without passing it.
    ExpectNear(Vector3::RotateTowards(Vector3::Right(), Vector3::Forward() * 3.0f, 10.0f, 10.0f),
               Vector3::Forward() * 3.0f);
    // A negative angle turns away, stopping at the opposite direction.
    ExpectNear(Vector3::RotateTowards(Vector3::Right(), Vector3::Forward(), -10.0f, 0.0f), Vector3::Back());
}

TEST(Vector3, SmoothDampSettlesOnTargetWithoutOvershoot)
{
    Vector3 position;
    Vector3 velocity;
    const Vector3 target(3, 0, -4);
    // 400 frames of 1/60 s are over 6 s, many times the smoothing time of 0.25 s.
    for (int frame = 0; frame < 400; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
        // The target is 5 from the origin, where the motion starts, so a greater distance would
        // mean an overshoot.
        ASSERT_LE(Vector3::Distance(Vector3::Zero(), position), 5.0f + 1e-4f);
    }
    EXPECT_EQ(position, target);
    Vector3 still;
    // A zero time step must not leave NaN or infinity in the velocity, which would spoil later
    // calls that reuse it.
    EXPECT_EQ(Vector3::SmoothDamp(target, target, still, 0.25f, 0.0f), target);
    EXPECT_TRUE(std::isfinite(still.x) && std::isfinite(still.y) && std::isfinite(still.z));
    velocity = Vector3::Zero();
    // With six arguments the fifth is the top speed and the time step comes last: 2 per second for
    // 0.1 s allows at most 0.2.
    const Vector3 limited = Vector3::SmoothDamp(Vector3::Zero(), Vector3(100, 0, 0), velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_LT(limited.x, 0.2f + 1e-4f);
}

TEST(Vector2, AnglesAndConversions)
{
    // In 2D a counter-clockwise turn is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, -1)), 180.0f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2(2, 1)), Vector2(-1, 2));
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(0, 10), 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2(2, 4), 0.5f), Vector2(1, 2));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    // Converts implicitly, with z filled in as 0.
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_EQ(lifted, Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
}

TEST(Vector4, BasicsAndConversions)
{
    EXPECT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    const Vector3 dropped = Vector4(1, 2, 3, 4);
    EXPECT_EQ(dropped, Vector3(1, 2, 3));
    // The length of (3, 4) is 5, so w becomes 4 / 5.
    EXPECT_FLOAT_EQ(Vector4(0, 0, 3, 4).Normalized().w, 0.8f);
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), Vector4::One(), 0.5f), Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Vector4::MoveTowards(Vector4::Zero(), Vector4(0, 0, 0, 9), 2), Vector4(0, 0, 0, 2));
}

}  // namespace
