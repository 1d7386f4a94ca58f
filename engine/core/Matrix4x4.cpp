/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms. In a placement matrix columns 0 to 2
 * hold the scaled axes and column 3 the translation. TRS lays them out that way, LookAt gets its
 * rotation from Quaternion and passes through TRS, and Rotation and LossyScale read the same
 * columns back. The multiply methods differ in whether they apply the translation and the bottom
 * row. Nothing is cached, so results depend only on the arguments and the 16 floats.
 */
#include "engine/core/Matrix4x4.h"

#include <cassert>
#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Expects a unit quaternion, since nothing is normalised here and another length would distort
    // the axes. For 90 degrees about Z, z = w = 0.7071, so zz and wz are both 1: m[0] becomes 0
    // and m[1] becomes scale.x, which turns +X onto +Y.
    const float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
    const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    Matrix4x4 result;
    // One scale factor per column makes scaling act before rotation. m[3], m[7] and m[11] are not
    // written and keep their initial zero, so the bottom row stays 0, 0, 0, 1.
    result.m[0] = (1.0f - (yy + zz)) * scale.x;
    result.m[1] = (xy + wz) * scale.x;
    result.m[2] = (xz - wy) * scale.x;
    result.m[4] = (xy - wz) * scale.y;
    result.m[5] = (1.0f - (xx + zz)) * scale.y;
    result.m[6] = (yz + wx) * scale.y;
    result.m[8] = (xz + wy) * scale.z;
    result.m[9] = (yz - wx) * scale.z;
    result.m[10] = (1.0f - (xx + yy)) * scale.z;
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    result.m[15] = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    const float cotangent = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = cotangent / aspect;
    result(1, 1) = cotangent;
    // zNear and zFar must differ. With near 1 and far 3 the two depth entries are -2 and -3: z =
    // -1 gives -1 over w 1, and z = -3 gives 3 over w 3, so the ends land on -1 and 1.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zNear * zFar / depth;
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // The identity's bottom row keeps w at 1. With left 0 and right 800 the scale is 0.0025 and
    // the offset -1, so x = 0 maps to -1 and x = 800 to 1.
    Matrix4x4 result = Identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    // When from and to coincide, LookRotation returns the identity and only the translation
    // remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    assert(index >= 0 && index < 4);
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    assert(index >= 0 && index < 4);
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column)
{
    assert(index >= 0 && index < 4);
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row)
{
    assert(index >= 0 && index < 4);
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion through 2x2 sub-determinants of the top and bottom row pairs.
    const float a = m[0], b = m[4], c = m[8], d = m[12];
    // The letters run along rows: a to d is row 0, e to h row 1, i to l row 2, n to q row 3. The
    // letter m is skipped because it names the array.
    const float e = m[1], f = m[5], g = m[9], h = m[13];
    const float i = m[2], j = m[6], k = m[10], l = m[14];
    const float n = m[3], o = m[7], p = m[11], q = m[15];
    // The s terms come from rows 0 and 1 and the c terms from rows 2 and 3, both numbered over
    // column pairs 01, 02, 03, 12, 13, 23. The determinant multiplies each s by the c of the two
    // remaining columns, hence s0 with c5.
    const float s0 = a * f - e * b, s1 = a * g - e * c, s2 = a * h - e * d;
    const float s3 = b * g - f * c, s4 = b * h - f * d, s5 = c * h - g * d;
    const float c5 = k * q - p * l, c4 = j * q - o * l, c3 = j * p - o * k;
    const float c2 = i * q - n * l, c1 = i * p - n * k, c0 = i * o - n * j;
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Compares with exact zero because a tolerance would reject small but valid scales: a uniform
    // 0.01 already has a determinant of 0.000001. The finite check stops NaN and overflow from
    // spreading into the result.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r(0, 0) = (f * c5 - g * c4 + h * c3) * inv;
    r(0, 1) = (-b * c5 + c * c4 - d * c3) * inv;
    r(0, 2) = (o * s5 - p * s4 + q * s3) * inv;
    r(0, 3) = (-j * s5 + k * s4 - l * s3) * inv;
    r(1, 0) = (-e * c5 + g * c2 - h * c1) * inv;
    r(1, 1) = (a * c5 - c * c2 + d * c1) * inv;
    r(1, 2) = (-n * s5 + p * s2 - q * s1) * inv;
    r(1, 3) = (i * s5 - k * s2 + l * s1) * inv;
    r(2, 0) = (e * c4 - f * c2 + h * c0) * inv;
    r(2, 1) = (-a * c4 + b * c2 - d * c0) * inv;
    r(2, 2) = (n * s4 - o * s2 + q * s0) * inv;
    r(2, 3) = (-i * s4 + j * s2 - l * s0) * inv;
    r(3, 0) = (-e * c3 + f * c1 - g * c0) * inv;
    r(3, 1) = (a * c3 - b * c1 + c * c0) * inv;
    r(3, 2) = (-n * s3 + o * s1 - p * s0) * inv;
    r(3, 3) = (i * s3 - j * s1 + k * s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(column, row) = (*this)(row, column);
    return result;
}

float Matrix4x4::Determinant() const
{
    const float a = m[0], b = m[4], c = m[8], d = m[12];
    const float e = m[1], f = m[5], g = m[9], h = m[13];
    const float i = m[2], j = m[6], k = m[10], l = m[14];
    const float n = m[3], o = m[7], p = m[11], q = m[15];
    const float s0 = a * f - e * b, s1 = a * g - e * c, s2 = a * h - e * d;
    const float s3 = b * g - f * c, s4 = b * h - f * d, s5 = c * h - g * d;
    const float c5 = k * q - p * l, c4 = j * q - o * l, c3 = j * p - o * k;
    const float c2 = i * q - n * l, c1 = i * p - n * k, c0 = i * o - n * j;
    // Same expansion and signs as in Inverse. With a bottom row of 0, 0, 0, 1 it reduces to the
    // upper 3x3 determinant: scales 2, 3, 4 give s0 = 6 times k = 4, so 24.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix4x4::IsIdentity() const
{
    // Exact comparison, unlike operator==, so a product that is off by one rounding step is not
    // the identity.
    const Matrix4x4 identity = Identity();
    for (int index = 0; index < 16; ++index)
        if (m[index] != identity.m[index]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const
{
    const Vector3 affine = MultiplyPoint3x4(point);
    // An affine matrix gives w = 1 here, and the result then equals MultiplyPoint3x4.
    const float w = 1.0f / (m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15]);
    return affine * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const
{
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const
{
    // Leaves out m[12] to m[14], so directions do not move with the origin; their length still
    // changes with the scale.
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z, m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

Quaternion Matrix4x4::Rotation() const
{
    // Dividing out each column's length removes the scale that TRS put there, since FromBasis
    // expects orthonormal axes.
    const Vector3 right = Vector3(m[0], m[1], m[2]).Normalized();
    const Vector3 up = Vector3(m[4], m[5], m[6]).Normalized();
    const Vector3 forward = Vector3(m[8], m[9], m[10]).Normalized();
    return Quaternion::FromBasis(right, up, forward);
}

Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    // A separate result keeps both operands intact while they are read, so a = a * b works.
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            result(row, column) = lhs(row, 0) * rhs(0, column) + lhs(row, 1) * rhs(1, column) +
                                  lhs(row, 2) * rhs(2, column) + lhs(row, 3) * rhs(3, column);
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& lhs, Vector4 v)
{
    return {lhs(0, 0) * v.x + lhs(0, 1) * v.y + lhs(0, 2) * v.z + lhs(0, 3) * v.w,
            lhs(1, 0) * v.x + lhs(1, 1) * v.y + lhs(1, 2) * v.z + lhs(1, 3) * v.w,
            lhs(2, 0) * v.x + lhs(2, 1) * v.y + lhs(2, 2) * v.z + lhs(2, 3) * v.w,
            lhs(3, 0) * v.x + lhs(3, 1) * v.y + lhs(3, 2) * v.z + lhs(3, 3) * v.w};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int column = 0; column < 4; ++column)
        if (lhs.GetColumn(column) != rhs.GetColumn(column)) return false;
    return true;
}

}  // namespace engine
