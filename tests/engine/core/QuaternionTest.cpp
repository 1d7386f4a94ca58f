/*
 * Checks quaternion rotations: conversion to and from Euler angles, look and from-to construction,
 * inverses, interpolation and normalizing. Angles are in degrees. Results are judged either by
 * turning vectors and comparing components, or by the angle left between two rotations. A
 * parameterized suite feeds pairs of Euler triples through the round trip, including the poles
 * where yaw and roll can't be told apart.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by remaining angle, not by component, because q and -q are the same rotation. Up to
// 0.05 degrees of difference passes, and a failure prints the components.
void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 0.05f)
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

TEST(Quaternion, EulerMatchesKnownComponents)
{
    // For example w = cos15 * cos22.5 * cos30 + sin15 * sin22.5 * sin30 = 0.7728 + 0.0495 =
    // 0.8224, using half of each angle.
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_NEAR(q.x, 0.3919038f, 1e-6f);
    EXPECT_NEAR(q.y, 0.2005621f, 1e-6f);
    EXPECT_NEAR(q.z, 0.3604234f, 1e-6f);
    EXPECT_NEAR(q.w, 0.8223632f, 1e-6f);
    ExpectNear(q.EulerAngles(), {30, 45, 60});
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    const Vector3 angles(25, -140, 70);
    // The rightmost factor turns the vector first, so roll comes first, then pitch, then yaw.
    const Quaternion composed = Quaternion::AngleAxis(angles.y, Vector3::Up()) *
                                Quaternion::AngleAxis(angles.x, Vector3::Right()) *
                                Quaternion::AngleAxis(angles.z, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(angles), composed);
    // Positive yaw turns forward to the right, positive pitch looks down, positive roll turns right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

// One round trip: the degrees passed to Euler, and the degrees EulerAngles should return for that
// rotation.
struct EulerCase
{
    Vector3 in, out;
};

class EulerRoundTripTest : public ::testing::TestWithParam<EulerCase>
{};

TEST_P(EulerRoundTripTest, ReadsBackInZeroTo360)
{
    const Vector3 out = Quaternion::Euler(GetParam().in).EulerAngles();
    ExpectNear(out, GetParam().out, 2e-3f);
    // The range is half-open. A tiny negative angle or exactly 360 would pass the tolerance check
    // for some cases but must still fail here.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(out[axis], 0.0f);
        EXPECT_LT(out[axis], 360.0f);
    }
    // The angles read back may differ from the input, as with a pitch of 120, so the rotation they
    // describe is compared as well.
    ExpectSameRotation(Quaternion::Euler(out), Quaternion::Euler(GetParam().in));
}

// Negative and oversized angles wrap: -30 becomes 330, and 725 - 720 gives 5. At pitch 90 the roll
// is subtracted from the yaw, 30 - 20 = 10, while at 270 it is added, 0 + 40 = 40.
INSTANTIATE_TEST_SUITE_P(
    Quaternion, EulerRoundTripTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{-30, -45, -60}, {330, 315, 300}}, EulerCase{{0, 725, 0}, {0, 5, 0}},
                      EulerCase{{350, 10, 0}, {350, 10, 0}}, EulerCase{{89, 200, 10}, {89, 200, 10}},
                      // Pitch past 90 reads back as the equivalent rotation with flipped yaw and roll.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // At +-90 pitch the roll folds into the yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{270, 0, 40}, {270, 40, 0}}));

TEST(Quaternion, LookRotationOfKnownDirections)
{
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3(1, 0, 1)), Quaternion::Euler(0, 45, 0));
    // One unit down for each unit forward is a downward pitch of 45 degrees, which is positive.
    ExpectSameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0));
    // Looking straight up or down has no yaw.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()).EulerAngles(), {270, 0, 0});
    ExpectNear(Quaternion::LookRotation(Vector3::Down()).EulerAngles(), {90, 0, 0});
    // A zero vector gives no direction to look in, so the identity is returned.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());

    // The second argument says where local up should go. Forward stays put here, so the result is
    // a pure roll.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    ExpectNear(rolled * Vector3::Up(), Vector3::Right());
    const Vector3 direction(3, -2, 5);
    const Quaternion look = Quaternion::LookRotation(direction, Vector3::Up());
    ExpectNear(look * Vector3::Forward(), direction.Normalized());
    EXPECT_NEAR((look * Vector3::Right()).y, 0.0f, 1e-5f);  // no roll: right stays level
}

TEST(Quaternion, FromToRotationMapsOneDirectionOntoTheOther)
{
    // The directions needn't be unit length. The two opposite pairs are the hard ones: their cross
    // product is zero, so an axis has to be picked some other way. The last pair needs no turn.
    const Vector3 pairs[][2] = {{Vector3::Up(), Vector3::Right()},
                                {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                                {Vector3::Up(), Vector3::Down()},
                                {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
                                {Vector3::Forward(), Vector3::Forward()}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        ExpectNear(q * pair[0].Normalized(), pair[1].Normalized());
        // Turning one vector correctly doesn't prove the quaternion is unit length, so that is
        // checked apart.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Quaternion, InverseUndoesTheRotation)
{
    const Quaternion q = Quaternion::Euler(12, 250, -33);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
}

TEST(Quaternion, InterpolationAndAngles)
{
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), quarter), 90.0f, 1e-3f);
    // Flipping the sign of all four components leaves the rotation unchanged, so the angle to the
    // original is zero.
    const Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    EXPECT_NEAR(Quaternion::Angle(quarter, negated), 0.0f, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::Euler(0, 45, 0));
    // Slerp clamps the fraction to 1 and stops at the end, while the unclamped form carries on to
    // 2 * 90 = 180 degrees.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 2.0f), quarter);
    ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), quarter, 2.0f), Quaternion::Euler(0, 180, 0));
    // The negated end has a negative dot product with the identity. Blending it as it stands would
    // go the long way, 270 degrees, and be at -135 halfway. Both blends have to take the short way
    // to 45.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // The last argument caps the step in degrees: 30 of the 90 are covered, while 300 stops at the
    // target without overshooting.
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::Identity(), quarter, 30), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::Identity(), quarter, 300), quarter);
}

TEST(Quaternion, EqualityNormalizeAndAngleAxis)
{
    // Equality is approximate: a tenth of a degree apart still counts as equal, half a degree
    // doesn't.
    EXPECT_TRUE(Quaternion::Euler(0, 10, 0) == Quaternion::Euler(0, 10.1f, 0));
    EXPECT_FALSE(Quaternion::Euler(0, 10, 0) == Quaternion::Euler(0, 10.5f, 0));
    // Four zeros have no length to divide by, so normalizing falls back to the identity.
    const Quaternion unit = Quaternion::Normalize({0, 0, 0, 0});
    EXPECT_EQ(unit.w, 1.0f);
    EXPECT_NEAR(Quaternion(0, 2, 0, 2).Normalized().y, std::sqrt(0.5f), 1e-6f);
    // The axis is normalized first, so its length of 5 doesn't change the angle. A zero axis gives
    // the identity.
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()).w, 1.0f);

    const auto [degrees, axis] = Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis();
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3(1, 1, 0).Normalized());
}

}  // namespace
