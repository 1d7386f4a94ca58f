/*
 * Stores keyframes sorted by time with no two at the same time, and evaluates the curve between
 * them. Evaluation and key lookup are binary searches that depend on that order, and each segment
 * needs a length above zero to be interpolated. Whole lists are therefore sorted and thinned on
 * entry, and single edits look for a clash before they insert.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the span.
// With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
float Hermite(const Keyframe& left, const Keyframe& right, float time)
{
    const float span = right.time - left.time;
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal inner tangents reduce the cubic to a line: from (0, 0) to (2, 10) the slope is 5 and
    // time 0.5 gives 2.5. The outer tangents have no effect, as Evaluate clamps there.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks leave a time strictly inside the keys, so a key exists on both sides. At a
    // key's exact time that key is the left one, and its own value results.
    const auto right = std::upper_bound(keys.begin(), keys.end(), Keyframe(time, 0.0f), EarlierKey);
    const Keyframe& left = *(right - 1);
    // Has to come before Hermite, where an infinite tangent times a zero weight would give NaN.
    // The step happens at the right key's time.
    if (std::isinf(left.outTangent) || std::isinf(right->inTangent)) return left.value;
    return Hermite(left, *right, time);
}

int AnimationCurve::AddKey(float time, float value)
{
    if (FindKey(time) >= 0) return -1;
    // Inserts first and takes the neighbours' addresses afterwards, because the insertion may move
    // the keys. Between (0, 0) and (4, 8) the slope is 2 whatever the new value is; the neighbours
    // keep their tangents.
    const int index = InsertSorted(Keyframe(time, value));
    const std::size_t i = static_cast<std::size_t>(index);
    const Keyframe* previous = i > 0 ? &keys[i - 1] : nullptr;
    const Keyframe* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
    float slope = 0.0f;
    if (previous != nullptr && next != nullptr) {
        slope = (next->value - previous->value) / (next->time - previous->time);
    } else if (previous != nullptr) {
        slope = (value - previous->value) / (time - previous->time);
    } else if (next != nullptr) {
        slope = (next->value - value) / (next->time - time);
    }
    keys[i].inTangent = slope;
    keys[i].outTangent = slope;
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (FindKey(key.time) >= 0) return -1;
    return InsertSorted(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length()) return -1;
    const int existing = FindKey(key.time);
    if (existing >= 0 && existing != index) return -1;
    keys.erase(keys.begin() + index);
    return InsertSorted(key);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> newKeys)
{
    keys = std::move(newKeys);
    // Stability decides which duplicate survives: of (1, 5) and (1, 9), the one given first stays.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    // Later duplicates of a time are dropped: a segment of zero length cannot be interpolated.
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys.end());
}

int AnimationCurve::FindKey(float time) const
{
    const auto it = std::lower_bound(keys.begin(), keys.end(), Keyframe(time, 0.0f), EarlierKey);
    if (it == keys.end() || it->time != time) return -1;
    return static_cast<int>(it - keys.begin());
}

// Does not look for duplicates; callers check with FindKey first.
int AnimationCurve::InsertSorted(const Keyframe& key)
{
    const auto it = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
    const auto inserted = keys.insert(it, key);  // may reallocate: begin() only after
    return static_cast<int>(inserted - keys.begin());
}

}  // namespace engine
