/*
 * Creates rotations from angles, axes, directions and matrix columns, blends them, and converts
 * them back to angles. LookRotation builds a basis for FromBasis, or falls back to FromToRotation
 * when up gives no usable side axis; FromToRotation in turn leaves opposite directions to
 * HalfTurnAway. Blends first move b to the same side as a, then normalise. Results are meant to be
 * unit length, which the rotation operator and TRS rely on.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Into [0, 360); values that round up to 360 read 0.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A 180-degree turn for opposite directions: about an axis built from the coordinate axis least aligned with
// `from`, so the choice is stable.
Quaternion HalfTurnAway(Vector3 from)
{
    const float ax = std::fabs(from.x);
    const float ay = std::fabs(from.y);
    const float az = std::fabs(from.z);
    // Forward stands when z is the smallest component or ties for it. For a unit vector the
    // smallest component is at most 0.577, so the cross product below is at least 0.816 long and
    // normalises well.
    Vector3 helper = Vector3::Forward();
    if (ax < ay) {
        if (ax < az) helper = Vector3::Right();
    } else if (ay < az) {
        helper = Vector3::Up();
    }
    const Vector3 axis = Vector3::Cross(from, helper).Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    // Quaternions hold the sine and cosine of half the angle: Euler(90, 0, 0) gives x = w =
    // 0.7071.
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product of the Y, X and Z turns.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const float length = axis.Magnitude();
    if (length < Vector3::Epsilon) return Identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    // Dividing the sine by the length normalises the axis in the same step: 180 degrees about (0,
    // 2, 0) gives s = 0.5 and y = 1.
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // For a rotation the trace is 4w² - 1, so a positive one means |w| is above 0.5 and s, which
    // is 4|w|, divides well. Otherwise the largest of x, y and z is at least 0.5 in size and takes
    // that role. A half turn about X has trace -1, giving s = 4, x = 1 and w = 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const float length = forward.Magnitude();
    if (length < Vector3::Epsilon) return Identity();
    const Vector3 z = forward / length;
    Vector3 x = Vector3::Cross(up, z);
    const float xLength = x.Magnitude();
    // The cross product vanishes when up is parallel to z, and also when up is zero; both cases
    // take the shortest turn.
    if (xLength < Vector3::Epsilon) return FromToRotation(Vector3::Forward(), z);
    x /= xLength;
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float dot = Vector3::Dot(a, b);
    if (dot < -1.0f + Epsilon) return HalfTurnAway(a);
    const Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos of the full angle, the same ratio as sine
    // to cosine of the half angle. At 90 degrees both are 1 and normalise to 0.7071. Near 180
    // degrees both vanish, hence the branch above.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        // q and -q are the same rotation, so flipping b picks the shorter arc. At t = 1 the result
        // may then be -b, which operator== does not count as equal to b.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    if (dot > 0.9995f) {
        // Nearly the same rotation: the sine ratio loses precision, and a blend is as good.
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value makes q and -q read as 0 degrees apart, and the cap keeps rounding from
    // pushing acos out of its domain.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - Epsilon) return 0.0f;
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The zero check above prevents a division by zero. With 90 degrees to go, a limit of 30 gives
    // t = 1/3, and -30 gives -1/3, which extrapolates away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < Vector3::Epsilon) return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Quaternion::EulerAngles() const
{
    const float norm = Dot(*this, *this);
    if (norm == 0.0f) return Vector3::Zero();
    // Rotation matrix entries of R = Ry * Rx * Rz, scaled so a non-unit quaternion still reads right.
    const float s = 2.0f / norm;
    const float m02 = s * (x * z + w * y);
    const float m22 = 1.0f - s * (x * x + y * y);
    const float m12 = s * (y * z - w * x);
    const float m10 = s * (x * y + w * z);
    const float m11 = 1.0f - s * (x * x + z * z);
    const float m00 = 1.0f - s * (y * y + z * z);
    const float m20 = s * (x * z - w * y);
    // This is the absolute cosine of the pitch, so pitch comes out within -90 to 90 before
    // wrapping: Euler(120, 0, 0) reads back as (60, 180, 180), the same rotation.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (cosPitch > 0.0005f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; give it all to yaw.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion::AngleAndAxis Quaternion::ToAngleAxis() const
{
    const Quaternion q = Normalize(*this);
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    const float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    AngleAndAxis result;
    result.degrees = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    // Near 0 or 360 degrees the axis is undefined, so the default +X stays.
    if (sinHalf > 1e-6f) result.axis = Vector3(q.x / sinHalf, q.y / sinHalf, q.z / sinHalf);
    return result;
}

}  // namespace engine
