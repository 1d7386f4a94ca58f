/*
 * Maps a tween's linear progress to eased progress. EvaluateEase picks the curve and passes the
 * progress to a small formula function, along with the shape values for the back, elastic and
 * flash families, which each read them differently. Progress is expected in [0, 1] and is not
 * clamped on the way in. EaseFromNumber checks numbers before they become an Ease.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;

float Power(float t, int exponent)
{
    float result = t;
    for (int i = 1; i < exponent; ++i)
        result *= t;
    return result;
}

// The in/out/in-out forms of t^n, the polynomial eases.
float InPower(float t, int n) { return Power(t, n); }
// InPower turned about the centre of the curve: with n = 2, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n)
{
    // Each half is a full curve at half size, and they meet at 0.5. With n = 2, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return Power(2.0f * t, n) * 0.5f;
    return 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

// The power never reaches zero: at t = 0 it would leave 2^-10, about 0.001, so the start is
// returned exactly. OutExpo does the same at its end.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t)
{
    // Without this both ends would miss by 2^-11, about 0.0005.
    if (t == 0.0f || t == 1.0f) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

// A quarter circle. A t above 1 would put a negative number under the root and give NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt((2.0f - t) * t); }
float InOutCirc(float t)
{
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    // Runs from -1 to 0 over the second half, which keeps the root real.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

// Below zero while t < s / (s + 1), which is up to about 0.63 for s = 1.70158; a larger s dips
// deeper.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float OutBack(float t, float s)
{
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s)
{
    // Each half is drawn at half height, which would halve the overshoot. The larger s makes up
    // for it: with 1.70158 the dip stays near 0.1, as in InBack.
    s *= 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// The phase shift that makes the decaying sine pass through the ends.
float ElasticShift(float& amplitude, float period)
{
    // Raises the caller's amplitude as well, since it comes in by reference: the sine must reach 1
    // to meet the end value, and asin accepts nothing above 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // A higher amplitude needs less shift: 2 gives asin(0.5), a twelfth of the period, against a
    // quarter at 1.
    return period / TwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period)
{
    // The envelope is still 2^-10 at the far end, so both ends are returned exactly.
    if (t == 0.0f || t == 1.0f) return t;
    const float s = ElasticShift(amplitude, period);
    const float u = t - 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * TwoPi / period));
}

float OutElastic(float t, float amplitude, float period)
{
    if (t == 0.0f || t == 1.0f) return t;
    const float s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period)
{
    if (t == 0.0f || t == 1.0f) return t;
    const float s = ElasticShift(amplitude, period);
    const float u = 2.0f * t - 1.0f;
    const float wave = amplitude * std::sin((u - s) * TwoPi / period);
    // The swing grows until the middle and decays after it. At u = 0 the shift makes wave -1, so
    // both formulas give 0.5 and the halves join.
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float OutBounce(float t)
{
    // Four arcs of one parabola. The first reaches 1 at t = 1 / d, as n equals d * d; the later
    // ones dip to 0.75, 0.9375 and 0.984375 and return to 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t)
{
    if (t < 0.5f) return InBounce(2.0f * t) * 0.5f;
    return OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

// A triangle wave of `count` swings between 0 and 1, drawn in towards its final value by `settle` over time.
float FlashWave(float t, float count, float settle)
{
    // Rounds to whole swings, at least one: 2.6 counts as 3, and 0 or a negative count as 1.
    const int swings = std::max(1, int(std::lround(count)));
    const float final = (swings % 2 == 1) ? 1.0f : 0.0f;
    if (t >= 1.0f) return final;
    if (t <= 0.0f) return 0.0f;
    const float scaled = t * float(swings);
    // The limit guards against t * swings rounding up to the full count when t is just below 1.
    const int swing = std::min(int(scaled), swings - 1);
    const float local = scaled - float(swing);
    // Even swings rise and odd ones fall. With 3 swings at t = 0.4, scaled is 1.2, so swing 1
    // gives 0.8.
    const float wave = (swing % 2 == 0) ? local : 1.0f - local;
    const float pull = std::fmin(std::fmax(settle, 0.0f), 1.0f) * t;
    // With settle 1, that 0.8 at t = 0.4 keeps 0.6 of its distance to the final 1 and becomes
    // 0.88.
    return final + (wave - final) * (1.0f - pull);
}

}  // namespace

EaseShape DefaultEaseShape(Ease ease)
{
    switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
        return {1.0f, 0.3f};
    case Ease::InOutElastic:
        return {1.0f, 0.45f};
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return {3.0f, 0.0f};
    default:
        return {1.70158f, 0.0f};
    }
}

float EvaluateEase(Ease ease, float t) { return EvaluateEase(ease, t, DefaultEaseShape(ease)); }

float EvaluateEase(Ease ease, float t, EaseShape shape)
{
    const float a = shape.overshootOrAmplitude;
    // The elastic formulas divide by the period, so zero or less falls back to the default. The
    // flash cases read shape.period directly, because 0 is a real setting there.
    const float p = shape.period > 0.0f ? shape.period : DefaultEaseShape(ease).period;
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InElastic:
        return InElastic(t, a, p);
    case Ease::OutElastic:
        return OutElastic(t, a, p);
    case Ease::InOutElastic:
        return InOutElastic(t, a, p);
    case Ease::InBack:
        return InBack(t, a);
    case Ease::OutBack:
        return OutBack(t, a);
    case Ease::InOutBack:
        return InOutBack(t, a);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    case Ease::Flash:
        return FlashWave(t, a, shape.period);
    case Ease::InFlash:
        // Bends the time before the wave is cut into swings, so the swings start slow and get
        // quicker; the final value is unchanged.
        return FlashWave(InPower(t, 2), a, shape.period);
    case Ease::OutFlash:
        return FlashWave(OutPower(t, 2), a, shape.period);
    case Ease::InOutFlash:
        return FlashWave(InOutPower(t, 2), a, shape.period);
    }
    // Reached only by a value outside the enum, which moves linearly.
    return t;
}

Ease EaseFromNumber(int number)
{
    // Unset is 0 and fails this test, so it too is logged and becomes Linear.
    if (number >= int(Ease::Linear) && number <= int(Ease::InOutFlash)) return Ease(number);
    Log::Error("No ease has the number " + std::to_string(number) + "; using Linear.");
    return Ease::Linear;
}

}  // namespace engine
