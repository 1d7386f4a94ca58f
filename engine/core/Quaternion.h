#pragma once
#include "engine/core/Vector3.h"

namespace engine {

/// A rotation. Euler angles are in degrees and apply Z, then X, then Y:
/// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Two rotations whose dot product exceeds 1 - Epsilon compare equal.
    static constexpr float Epsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Identity for a (nearly) zero axis; the axis need not be unit length.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Faces +Z along `forward` with +Y as close to `up` as it can. A zero forward gives the identity; a forward
    /// parallel to up gives the shortest turn from +Z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear blend along the shorter arc; faster than Slerp and uneven in speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Degrees between the two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Turns from towards to by at most maxDegreesDelta (a negative value turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The rotation whose matrix has these orthonormal columns.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
    /// Unit length; the identity for a (nearly) zero quaternion.
    static Quaternion Normalize(Quaternion q);

    /// Each angle in degrees, in [0, 360). At +-90 degrees pitch the roll reads 0 and the yaw takes it all.
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    struct AngleAndAxis
    {
        float degrees = 0.0f;
        Vector3 axis = Vector3::Right();
    };
    /// The rotation as an angle in degrees, in [0, 360], and a unit axis (+X for the identity).
    AngleAndAxis ToAngleAxis() const;
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
    void SetLookRotation(Vector3 forward, Vector3 up = Vector3::Up()) { *this = LookRotation(forward, up); }
};

/// Applies rhs first, then lhs.
constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs)
{
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

/// Rotates the point (expects a unit quaternion).
constexpr Vector3 operator*(Quaternion rotation, Vector3 point)
{
    const float x = rotation.x * 2.0f;
    const float y = rotation.y * 2.0f;
    const float z = rotation.z * 2.0f;
    const float xx = rotation.x * x;
    const float yy = rotation.y * y;
    const float zz = rotation.z * z;
    const float xy = rotation.x * y;
    const float xz = rotation.x * z;
    const float yz = rotation.y * z;
    const float wx = rotation.w * x;
    const float wy = rotation.w * y;
    const float wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

/// Approximate: equal when the rotations are the same within about 0.16 degrees (q and -q are not equal).
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - Quaternion::Epsilon; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
