#pragma once
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <concepts>
#include <functional>

namespace engine {

/// The value types a getter/setter tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

namespace detail {

/// Interpolation and arithmetic of one value type: relative end values add, incremental loops shift by the change,
/// speed-based tweens divide the distance.
template <class T>
struct TweenValueTraits
{
    static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
    static T Add(T a, T b) { return a + b; }
    static T Shift(T start, T end, int times) { return (end - start) * float(times); }
    static float Distance(T a, T b) { return (b - a).Magnitude(); }
    static constexpr bool Incremental = true;
};

template <>
struct TweenValueTraits<float>
{
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Shift(float start, float end, int times) { return (end - start) * float(times); }
    static float Distance(float a, float b) { return std::fabs(b - a); }
    static constexpr bool Incremental = true;
};

template <>
struct TweenValueTraits<int>
{
    // Whole steps, rounded half to even like every other rounding in the game.
    static int Lerp(int a, int b, float t) { return Mathf::RoundToInt(float(a) + float(b - a) * t); }
    static int Add(int a, int b) { return a + b; }
    static int Shift(int start, int end, int times) { return (end - start) * times; }
    static float Distance(int a, int b) { return std::fabs(float(b - a)); }
    static constexpr bool Incremental = true;
};

template <>
struct TweenValueTraits<Color>
{
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return a + b; }
    static Color Shift(Color start, Color end, int times) { return (end - start) * float(times); }
    static float Distance(Color a, Color b) { return Vector4::Distance(Vector4(a), Vector4(b)); }
    static constexpr bool Incremental = true;
};

template <>
struct TweenValueTraits<Quaternion>
{
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    // A relative rotation turns on from the start, in the start's own frame.
    static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
    static Quaternion Shift(Quaternion, Quaternion, int) { return Quaternion::Identity(); }
    static float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
    static constexpr bool Incremental = false;
};

/// A single tween of one value through a getter and a setter.
template <class T>
class Tweener final : public TweenCore
{
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter(std::move(getter)), setter(std::move(setter)), endValue(endValue)
    {}

    /// Runs after the start and end values are known (rotations take the short way round here).
    void (*adjustEnds)(T& start, T& end) = nullptr;

    T GetStartValue() const { return start; }
    T GetEndValue() const { return end; }

protected:
    void Startup() override
    {
        start = getter();
        end = relative ? TweenValueTraits<T>::Add(start, endValue) : endValue;
        if (adjustEnds) adjustEnds(start, end);
        if (speedBased && !IsNested()) {
            const double speed = duration;
            duration = speed > 0.0 ? double(TweenValueTraits<T>::Distance(start, end)) / speed : 0.0;
        }
    }

    void Render(double loopPosition, int loopIndex) override
    {
        const float t = EasedProgress(loopPosition, loopIndex);
        if constexpr (TweenValueTraits<T>::Incremental) {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                const T shift = TweenValueTraits<T>::Shift(start, end, loopIndex);
                setter(TweenValueTraits<T>::Lerp(TweenValueTraits<T>::Add(start, shift),
                                                 TweenValueTraits<T>::Add(end, shift), t));
                return;
            }
        }
        setter(TweenValueTraits<T>::Lerp(start, end, t));
    }

    void RewindValues() override { setter(start); }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue;
    T start{};
    T end{};
};

}  // namespace detail
}  // namespace engine
