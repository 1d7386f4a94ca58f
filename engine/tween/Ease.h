#pragma once

namespace engine {

/// The easing curves a tween can follow. 1 to 22 keep their numbers (linear, then in, out and in-out of sine,
/// quad, cubic, quart, quint, expo and circ) because content picks them by number.
enum class Ease
{
    Unset = 0,  // the manager's default ease
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,  // 22
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash  // 35
};

/// The two shape values some eases take. Back: `overshootOrAmplitude` is the overshoot. Elastic: the amplitude
/// (below 1 counts as 1) and the period, both relative to the tween's length. Flash: the number of swings between
/// start and end (rounded, at least 1; an odd count ends on the end value, an even one back on the start) and, in
/// `period`, how far the swings settle towards the final value by the end (0 = full swings, 1 = settled).
struct EaseShape
{
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;
};

/// The shape an ease uses when the tween gives none.
EaseShape DefaultEaseShape(Ease ease);

/// The eased progress for a linear progress `t` in [0, 1]: 0 at 0 and 1 at 1 (flash with an even count ends at 0);
/// back and elastic leave [0, 1] between. Unset evaluates as linear here; tweens resolve it to their default.
float EvaluateEase(Ease ease, float t);
float EvaluateEase(Ease ease, float t, EaseShape shape);

/// The ease with that number (1 .. 35); an unknown number logs an error and gives Linear.
Ease EaseFromNumber(int number);

}  // namespace engine
