/*
 * Implements scalar helpers for clamping, angles, easing, rounding, gradient noise and powers of
 * two. The functions keep no state; SmoothDamp's velocity lives with the caller. The angle
 * functions build on Repeat, which wraps a difference into one turn before it is folded to the
 * shorter way round.
 */
#include "engine/core/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Casting an out-of-range float to int is undefined, so the limits are tested first. The upper
// test is >= 2^31 because the largest int has no exact float; -2^31 has one and passes through.
int SaturatingToInt(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Ken Perlin's reference permutation, repeated so lookups need no wrap.
constexpr std::array<std::uint8_t, 256> Permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps sums such as Hash(xi) + yi + 1, which can reach 511, inside the table.
int Hash(int i) { return Permutation[static_cast<std::size_t>(i & 255)]; }

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring noise cells join
// without creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three bits pick one of eight directions, and the result is its dot product with the
// offset (x, y).
float Gradient(int hash, float x, float y)
{
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

float RawNoise(float x, float y)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The pattern repeats every 256 units; the mask also wraps negative cells, so -1 becomes 255.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    const float u = Fade(x);
    const float v = Fade(y);
    const int a = Hash(xi) + yi;
    const int b = Hash(xi + 1) + yi;
    const float bottom = Mathf::LerpUnclamped(Gradient(Hash(a), x, y), Gradient(Hash(b), x - 1.0f, y), u);
    const float top =
        Mathf::LerpUnclamped(Gradient(Hash(a + 1), x, y - 1.0f), Gradient(Hash(b + 1), x - 1.0f, y - 1.0f), u);
    return Mathf::LerpUnclamped(bottom, top, v);
}

}  // namespace

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value)
{
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

float Mathf::InverseLerp(float a, float b, float value)
{
    // Equal ends would divide by zero. Reversed ends work: a = 20, b = 10, value = 15 gives -5 /
    // -10 = 0.5.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // From 350 to 10 the difference of -340 wraps to 20, so t = 0.5 gives 360: the result itself
    // is not wrapped.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target within reach prevents overshoot. A negative maxDelta never passes this
    // test and moves the value away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    // A step that more than covers the gap returns the target as given. Otherwise the move runs
    // along the unwrapped angle: 350 towards 10 by 5 gives 355, and by exactly 20 gives 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, which equals 1 at x = 0.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. The target is then moved to match,
    // which is why originalTo is kept for the arrival test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The sides agree when the output has passed the target: from 0 to 10, an output of 10.5 gives
    // true on both. They also agree when current already equals the target and the output does not
    // exceed it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // Arrived or overshot: stop on the target. The velocity is zero outright, since dividing the zero
        // distance by a zero deltaTime would leave NaN in it.
        output = originalTo;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    // Replaces the target with its nearest equivalent angle, so 350 towards 10 aims at 370 and the
    // result can pass 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// Using floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
// rounding just past either end.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length)
{
    // One cycle is there and back: t = 7 with length 5 gives 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b)
{
    // The Epsilon term keeps the strict comparison true for two zeros, where the relative
    // tolerance is 0.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int Mathf::RoundToInt(float value) { return SaturatingToInt(std::nearbyint(value)); }
int Mathf::FloorToInt(float value) { return SaturatingToInt(std::floor(value)); }
int Mathf::CeilToInt(float value) { return SaturatingToInt(std::ceil(value)); }

// At integer points the raw noise is 0, which gives 0.69 / 1.483, about 0.4653.
float Mathf::PerlinNoise(float x, float y)
{
    // Rescales the raw range of about [-0.69, 0.79] into [0, 1].
    return (RawNoise(x, y) + 0.69f) / (0.793f + 0.69f);
}

int Mathf::NextPowerOfTwo(int value)
{
    if (value <= 0) return 0;
    // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 9 becomes 8, then 15, and the final + 1 gives 16.
    auto v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    // 2^31 does not fit in an int; the largest power below it stands in.
    return v >= 0x7FFFFFFFu ? 0x40000000 : static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value)
{
    if (value < 1) return 0;
    if (value > 0x40000000) return 0x40000000;
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // For 5 the distances are 1 to 4 and 3 to 8, so 4 wins; 6 is a tie and takes 8.
    return value - previous < next - value ? previous : next;
}

}  // namespace engine
