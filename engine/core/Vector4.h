/*
 * Gives four-component values the same kind of arithmetic, interpolation and stepping helpers as
 * Vector3, with w treated as a full component in lengths, dot products and comparisons. Values go
 * in and come out by copy, and only the compound operators, Normalize and the mutable index
 * operator change a vector in place. A Vector3 enters through a constructor that sets w and leaves
 * through an implicit conversion that loses it.
 */
#pragma once
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

#include <cassert>
#include <cmath>

namespace engine {

/// A 4D vector: homogeneous points and matrix columns. Converts to a Vector3 by dropping w.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float Epsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // In homogeneous coordinates a w of 1 makes a point, which translations move, and a w of 0 a
    // direction, which they do not.
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
    /// w = 0.
    explicit constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // This conversion is implicit and does not divide by w, so after a perspective projection the
    // caller must do that division first. The constructor for the way back is explicit, so a w of
    // 0 is not filled in unnoticed.
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// The zero vector when the length is below Epsilon.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }
    float& operator[](int index)
    {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }
    float operator[](int index) const
    {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }

    constexpr Vector4& operator+=(Vector4 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d)
    {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d)
    {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    // The clamp keeps the result between a and b; use LerpUnclamped to go past either end.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Project(Vector4 a, Vector4 b);
    // Multiplies component by component and returns a vector; Dot is the one that sums the
    // products.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
/// Approximate: the difference's squared length is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < Vector4::Epsilon * Vector4::Epsilon; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

inline Vector4 Vector4::Normalized() const
{
    const float magnitude = Magnitude();
    // Since w counts towards the length, (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
    // Normalise a Vector3 instead when only the direction in space matters.
    if (magnitude > Epsilon) return *this / magnitude;
    return Zero();
}

// Dividing by Dot(b, b) lets b have a length other than 1, but b must not be zero. For a = (2, 6,
// 0, 0) and b = (0, 2, 0, 0) the factor is 12 / 4 = 3, and the result is (0, 6, 0, 0).
inline Vector4 Vector4::Project(Vector4 a, Vector4 b) { return b * (Dot(a, b) / Dot(b, b)); }

inline float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

inline Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta)
{
    const Vector4 toVector = target - current;
    const float sqrDistance = toVector.SqrMagnitude();
    // Returns the target itself once it is within reach, so repeated steps end on it exactly, and
    // keeps a zero distance away from the division below. The sign test lets a negative step move
    // away from the target instead of counting as reach.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toVector / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace engine
