/*
 * Checks the engine's 4x4 matrix against results worked out by hand or through Quaternion and
 * Vector3. One shared position, rotation and scale feed the first three tests, which build a
 * transform, take it apart again and invert it. The later tests send corner points of a view
 * volume through the projections and local axes through LookAt. Comparisons of points go through
 * ExpectNear, which allows a small error on each component.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

namespace {
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vector3 Position(1, -2, 3);
const Quaternion Rotation = Quaternion::Euler(20, 130, -15);
const Vector3 Scaling(2, 0.5f, 3);

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves)
{
    const Matrix4x4 trs = Matrix4x4::TRS(Position, Rotation, Scaling);
    const Vector3 point(0.5f, 4, -1);
    ExpectNear(trs.MultiplyPoint3x4(point), Position + Rotation * Vector3::Scale(Scaling, point));
    ExpectNear(trs.MultiplyPoint(point), trs.MultiplyPoint3x4(point));
    ExpectNear(trs.MultiplyVector(point), Rotation * Vector3::Scale(Scaling, point));
    // The rightmost factor acts on the point first, so this product scales, then rotates, then
    // moves.
    EXPECT_EQ(trs, Matrix4x4::Translate(Position) * Matrix4x4::Rotate(Rotation) * Matrix4x4::Scale(Scaling));
    EXPECT_EQ(trs(0, 3), Position.x);
    EXPECT_EQ(trs.GetColumn(3), Vector4(Position, 1));
    EXPECT_EQ(trs.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST(Matrix4x4, DecomposesTrs)
{
    const Matrix4x4 trs = Matrix4x4::TRS(Position, Rotation, Scaling);
    ExpectNear(trs.GetPosition(), Position);
    ExpectNear(trs.LossyScale(), Scaling);
    EXPECT_NEAR(Quaternion::Angle(trs.Rotation(), Rotation), 0.0f, 0.05f);
    // The scale factors multiply to 2 * 0.5 * 3 = 3, and a rotation leaves the determinant alone.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4, InverseAndTranspose)
{
    const Matrix4x4 trs = Matrix4x4::TRS(Position, Rotation, Scaling);
    EXPECT_EQ(trs * trs.Inverse(), Matrix4x4::Identity());
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_EQ(projection.Inverse() * projection, Matrix4x4::Identity());
    // A zero on the diagonal flattens y, so no inverse exists and the zero matrix comes back
    // instead.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(trs.Transpose().GetRow(2), trs.GetColumn(2));
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_FALSE(trs.IsIdentity());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoGlClipSpace)
{
    // With 90 degrees of vertical view the half height at near distance 1 is tan(45) = 1, and
    // aspect 2 makes the half width 2. The corner (2, 1, -1) therefore lands on (1, 1, -1).
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 10);
    ExpectNear(projection.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(projection.MultiplyPoint({0, 0, -10}), {0, 0, 1});
    ExpectNear(projection.MultiplyPoint({2, 1, -1}), {1, 1, -1});
    // Before the divide, w holds the distance along -z, here 5.
    const Vector4 clip = projection * Vector4(0, 0, -5, 1);
    EXPECT_FLOAT_EQ(clip.w, 5.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoGlClipSpace)
{
    // Near and far are distances, so the box runs from z = -0.5 to z = -20.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 20);
    ExpectNear(ortho.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1});
    ExpectNear(ortho.MultiplyPoint({4, 2, -20}), {1, 1, 1});
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget)
{
    // The result maps local space to world space, unlike a view matrix: the local origin goes to
    // the eye point, and local +z points at the target.
    const Matrix4x4 look = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 13}, Vector3::Up());
    ExpectNear(look.MultiplyPoint3x4(Vector3::Zero()), {1, 2, 3});
    ExpectNear(look.MultiplyVector(Vector3::Forward()), Vector3::Forward());
    const Matrix4x4 sideways = Matrix4x4::LookAt(Vector3::Zero(), {-5, 0, 0}, Vector3::Up());
    ExpectNear(sideways.MultiplyVector(Vector3::Forward()), Vector3::Left());
    ExpectNear(sideways.MultiplyVector(Vector3::Up()), Vector3::Up());
}

}  // namespace
