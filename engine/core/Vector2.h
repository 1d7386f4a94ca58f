/*
 * Provides a two-float value type with its arithmetic and geometry helpers, all inline or
 * constexpr in the header. Operands are passed by value and results returned as new vectors, apart
 * from the compound assignments, Normalize, Set and the reference indexer, which change the vector
 * in place. The longer functions follow the free operators because several of them use those.
 * Comparison is approximate, so vectors that compare equal may still differ slightly in their
 * components.
 */
#pragma once
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

#include <cassert>
#include <cmath>

namespace engine {

/// A 2D vector: screen and UI positions, sizes, stick input. Converts to a Vector3 with z = 0.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float Epsilon = 0.00001f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    /// Drops z.
    explicit constexpr Vector2(Vector3 v) : x(v.x), y(v.y) {}
    // Implicit because nothing is lost; the way back is explicit since it discards a component.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// The zero vector when the length is below Epsilon.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    float& operator[](int index)
    {
        // The index must be 0 or 1; the assert is compiled out where NDEBUG is defined.
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    float operator[](int index) const
    {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d)
    {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d)
    {
        x /= d;
        y /= d;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The difference is written out because the free operator- is declared only after the struct.
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    // Clamping t keeps the result between the ends: t = 1.5 gives b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Goes past the ends for t outside [0, 1]: from x = 10 to x = 20, t = 1.5 gives 25.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// Unsigned, in degrees, in [0, 180].
    static float Angle(Vector2 from, Vector2 to);
    /// Positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(Vector2 from, Vector2 to);
    /// Turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must have unit length. For direction (1, -1) and normal (0, 1) the dot product is
    // -1, the factor 2 and the result (1, 1).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal)
    {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
/// Approximate: the difference's squared length is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < Vector2::Epsilon * Vector2::Epsilon; }
// Shares the tolerance of ==, so (0, 0) and (0.000001, 0) do not count as different.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

inline Vector2 Vector2::Normalized() const
{
    const float magnitude = Magnitude();
    // A NaN length fails this test as well and ends in the zero vector.
    if (magnitude > Epsilon) return *this / magnitude;
    return Zero();
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    const Vector2 toVector = target - current;
    const float sqrDistance = toVector.SqrMagnitude();
    // The separate test for zero keeps a negative step from dividing by a zero distance. From (0,
    // 0) to (3, 4) a step of 2 gives (1.2, 1.6), and one of 5 or more lands exactly on the target;
    // a negative step moves away from it.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toVector / std::sqrt(sqrDistance) * maxDistanceDelta;
}

inline float Vector2::Angle(Vector2 from, Vector2 to)
{
    // One square root of the product gives the product of both lengths.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // With a vector too short to have a direction, the angle is reported as 0 and the division is
    // avoided.
    if (denominator < Vector3::EpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

inline float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // The sign comes from the z of the cross product: from (1, 0) to (0, 1) it is 1, so the angle
    // is +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

inline Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength)
{
    const float sqrMagnitude = vector.SqrMagnitude();
    // A zero vector returns here, so the division below never sees a zero length. With a limit of
    // 5, (6, 8) has length 10 and becomes (3, 4).
    if (sqrMagnitude <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrMagnitude) * maxLength;
}

}  // namespace engine
