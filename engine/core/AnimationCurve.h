#pragma once
#include <vector>

namespace engine {

/// One point of a curve. Tangents are slopes (value per unit of time); an infinite tangent on either side of a
/// segment holds the left key's value across it (a step).
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {}
};

/// A value over time through keyframes, cubic Hermite between keys and clamped to the end keys outside them.
/// Keys stay sorted by time, at most one per time.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line; a single key when the two times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// 0 for an empty curve.
    float Evaluate(float time) const;

    /// Inserts a key with smooth tangents (the slope through its neighbours, or towards its only neighbour).
    /// Returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    /// Inserts a key as given; -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    /// Replaces key `index` and re-sorts; returns its new index, or -1 (keeping the curve) when index is out of
    /// range or another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    /// Ignores an out-of-range index.
    void RemoveKey(int index);

    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys.at(static_cast<std::size_t>(index)); }
    const std::vector<Keyframe>& GetKeys() const { return keys; }
    void SetKeys(std::vector<Keyframe> newKeys);

private:
    int FindKey(float time) const;
    int InsertSorted(const Keyframe& key);

    std::vector<Keyframe> keys;
};

}  // namespace engine
