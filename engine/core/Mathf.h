#pragma once
#include <cmath>
#include <limits>

namespace engine {

/// Scalar maths with the conventions the game's numbers were tuned against: single precision, angles in degrees,
/// rounding half to even, and Clamp that keeps its quirk when min > max.
struct Mathf
{
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float value) { return std::fabs(value); }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// When min > max the result is min for values below min and max for values above max (min wins ties).
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    /// The signed shortest difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    /// Critically damped spring towards target; `velocity` carries state between calls. A zero deltaTime leaves
    /// the value where it is.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
    {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime)
    {
        return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    /// Wraps t into [0, length].
    static float Repeat(float t, float length);
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length);
    /// Equal within a relative tolerance of 1e-6 (and a few denormals around zero).
    static bool Approximately(float a, float b);

    // Rounding. The *ToInt forms saturate out-of-range values and give 0 for NaN.
    static float Round(float value) { return std::nearbyint(value); }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float value) { return std::log(value); }
    static float Log(float value, float base) { return std::log(value) / std::log(base); }
    static float Log10(float value) { return std::log10(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    /// Smooth 2D gradient noise, roughly in [0, 1]; 0.4652731 at integer points.
    static float PerlinNoise(float x, float y);
    /// Ties go up (3 -> 4); 0 for values below 1.
    static int ClosestPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
    /// True for 0 as well, as the bit test gives.
    static bool IsPowerOfTwo(int value) { return (value & (value - 1)) == 0; }
};

}  // namespace engine
