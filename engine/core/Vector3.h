/*
 * Gives points and directions a value type with arithmetic, interpolation, projection and angle
 * helpers. Vectors are passed by value and results are returned as new vectors; the compound
 * operators, Set, Normalize and the mutable index operator are the ones that change the vector
 * itself, and SmoothDamp takes its velocity by reference. Lerp and Slerp clamp t and then hand on
 * to their Unclamped forms. The helpers that divide by a length first test for a tiny or zero one,
 * so that a degenerate input gives a defined result instead of NaN.
 */
#pragma once
#include "engine/core/Mathf.h"

#include <cassert>
#include <cmath>

namespace engine {

/// A 3D vector or point in the game's world space: left-handed, Y up, +Z forward, +X right.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Below this length a vector counts as zero when normalised; its square bounds approximate equality.
    static constexpr float Epsilon = 0.00001f;
    // A bound for Angle, which compares it with the product of two lengths, not with a single
    // length.
    static constexpr float EpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 NegativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// The unit vector in the same direction; the zero vector when the length is below Epsilon.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY, float newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// 0, 1, 2 for x, y, z; any other index is a programming error (asserted).
    float& operator[](int index);
    float operator[](int index) const;

    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d)
    {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d)
    {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign. For Right()
    // and Up() the z term is 1 * 1 - 0 * 0 = 1, so the result is Forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: x going from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees, negative when the turn from `from` to `to` runs clockwise seen along `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Interpolates the direction by angle and the length linearly; t clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Turns current towards target by at most maxRadiansDelta and changes its length by at most
    /// maxMagnitudeDelta. A negative angle turns away, up to the opposite direction.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    /// The vector form of Mathf::SmoothDamp: maxSpeed bounds the whole vector's speed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime)
    {
        // An infinite maxSpeed means that the speed is not limited.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
// No check for zero is made here, so callers such as Normalized test the length before they
// divide.
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
/// Approximate: the difference's squared length is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < Vector3::Epsilon * Vector3::Epsilon; }
// The tolerance makes equality non-transitive: x values of 0, 0.000008 and 0.000016 each equal
// their neighbour, yet the first and last differ, so do not use it for hashing or grouping.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

inline Vector3 Vector3::Normalized() const
{
    const float magnitude = Magnitude();
    // The test keeps the division away from a zero length; (3, 0, 4) has length 5 and gives (0.6,
    // 0, 0.8). A NaN length also fails the comparison and so gives the zero vector.
    if (magnitude > Epsilon) return *this / magnitude;
    return Zero();
}

inline float& Vector3::operator[](int index)
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : index == 1 ? y : z;
}

inline float Vector3::operator[](int index) const
{
    assert(index >= 0 && index < 3);
    return index == 0 ? x : index == 1 ? y : z;
}

inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 toVector = target - current;
    const float sqrDistance = toVector.SqrMagnitude();
    // Equal points must leave here, because the division below would be 0 / 0. A step that reaches
    // or passes the target returns the target exactly, so repeated calls settle on it without
    // overshooting. A negative step must skip the squared comparison, which would lose its sign;
    // it moves away instead: from x = 0 with the target at 10, a step of -2 gives -2.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float distance = std::sqrt(sqrDistance);
    return current + toVector / distance * maxDistanceDelta;
}

inline float Vector3::Angle(Vector3 from, Vector3 to)
{
    // One square root of the product yields both lengths multiplied: for lengths 3 and 4 it is
    // sqrt(9 * 16) = 12.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < EpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN,
    // hence the clamp.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    // The cross product is the axis of the turn, and its dot product with `axis` tells whether the
    // two point the same way. Right() to Up() turns about Forward(), so it gives 90 with Forward()
    // as the axis and -90 with Back().
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal)
{
    // Dividing by the squared length lets onNormal have a length other than 1. Projecting (3, 4,
    // 0) on (2, 0, 0) gives a dot product of 6 and a square of 4, so x is 2 * 6 / 4 = 3.
    const float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < Mathf::Epsilon) return Zero();
    const float dot = Dot(vector, onNormal);
    return {onNormal.x * dot / sqrMagnitude, onNormal.y * dot / sqrMagnitude, onNormal.z * dot / sqrMagnitude};
}

inline Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal)
{
    const float sqrMagnitude = Dot(planeNormal, planeNormal);
    // With no usable normal nothing is removed. This matches Project, which returns zero in that
    // case, so the two results still add up to the input vector.
    if (sqrMagnitude < Mathf::Epsilon) return vector;
    const float dot = Dot(vector, planeNormal);
    return {vector.x - planeNormal.x * dot / sqrMagnitude, vector.y - planeNormal.y * dot / sqrMagnitude,
            vector.z - planeNormal.z * dot / sqrMagnitude};
}

constexpr Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal)
{
    // inNormal must have length 1, since nothing here divides by its length. For (1, -1, 0) on the
    // normal (0, 1, 0) the dot product is -1 and the factor 2, which gives (1, 1, 0).
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
}

inline Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength)
{
    const float sqrMagnitude = vector.SqrMagnitude();
    // Comparing squares saves the square root when nothing needs shortening. A zero vector leaves
    // here too, which keeps the division below away from a zero length. For (6, 8, 0) and a limit
    // of 5, 100 exceeds 25 and the result is (3, 4, 0).
    if (sqrMagnitude <= maxLength * maxLength) return vector;
    const float magnitude = std::sqrt(sqrMagnitude);
    return vector / magnitude * maxLength;
}

}  // namespace engine
