/*
 * Stores animation tracks and events in time order and samples the transform tracks. A
 * TransformTrack prepares its data once in the constructor: it sorts and deduplicates the keys,
 * then builds either tangents for smooth curves or quaternion keys for stepped and linear
 * rotations. Sample and SampleRotation only read that data, clamping to the first and last key
 * outside the keyed range. The clip's automatic length grows to cover each track and event added.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/RotationBlend.h"

#include <algorithm>
#include <cmath>

namespace engine {

MessageArg AnimationEvent::ToMessageArg() const
{
    return std::visit(
        [](const auto& value) -> MessageArg {
            using T = std::decay_t<decltype(value)>;
            // An object reference is resolved to a plain pointer at the time of the call; other
            // argument types pass through unchanged.
            if constexpr (std::is_same_v<T, Ref<Object>>)
                return value.Get();
            else
                return value;
        },
        argument);
}

TransformTrack::TransformTrack(std::string path, TransformProperty property, std::vector<Vector3Key> keys,
                               Interpolation interpolation)
    : path(std::move(path)), property(property), keys(std::move(keys)), interpolation(interpolation)
{
    // Stability matters here: keys with equal times must keep their given order for the next step
    // to tell which came later.
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Vector3Key& a, const Vector3Key& b) { return a.time < b.time; });
    // A later key at the same time replaces the earlier one, as an editor would keep only one.
    auto last = std::unique(this->keys.rbegin(), this->keys.rend(),
                            [](const Vector3Key& a, const Vector3Key& b) { return a.time == b.time; });
    // Working in reverse gathers the survivors at the back: times 0, 1a, 1b, 2 keep 0, 1b, 2, and
    // the leftover slot at the front is erased. Times are now strictly increasing, so sampling
    // never divides by a zero span.
    this->keys.erase(this->keys.begin(), last.base());
    // Smooth rotations get no quaternion keys; SampleRotation converts their interpolated Euler
    // angles instead.
    if (property == TransformProperty::Rotation && interpolation != Interpolation::Smooth) BuildRotationKeys();
    if (interpolation != Interpolation::Smooth) return;
    const std::size_t count = this->keys.size();
    tangents.assign(count, Vector3::Zero());
    // Each tangent is the slope between the two neighbours: values 0, 2, 6 at times 0, 1, 3 give
    // the middle key (6 - 0) / 3 = 2. The end keys use their single neighbour, and a lone key
    // keeps a zero tangent.
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3Key& before = this->keys[i > 0 ? i - 1 : i];
        const Vector3Key& after = this->keys[i + 1 < count ? i + 1 : i];
        const float span = after.time - before.time;
        if (span > 0.0f) tangents[i] = (after.value - before.value) / span;
    }
}

Vector3 TransformTrack::Sample(float time) const
{
    if (keys.empty()) return property == TransformProperty::Scale ? Vector3::One() : Vector3::Zero();
    // These two clamps also ensure that the search below finds a key with another one before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto right =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vector3Key& key) { return t < key.time; });
    const auto left = right - 1;
    const float span = right->time - left->time;
    const float t = (time - left->time) / span;
    switch (interpolation) {
    case Interpolation::Step:
        return left->value;
    case Interpolation::Linear:
        return Vector3::LerpUnclamped(left->value, right->value, t);
    case Interpolation::Smooth:
        break;
    }
    // Cubic Hermite blend: t = 0 gives the left value and t = 1 the right. Tangents are slopes per
    // unit of time, so they are scaled by the span to match t.
    const std::size_t i = std::size_t(left - keys.begin());
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return left->value * h00 + tangents[i] * (h10 * span) + right->value * h01 + tangents[i + 1] * (h11 * span);
}

void TransformTrack::BuildRotationKeys()
{
    // Linear rotations are cut so that no angle changes by more than this between neighbouring
    // keys. A change of 90 gives ceil(4.5) = 5 pieces, adding four keys 18 apart. This preserves
    // the path through the Euler angles, including full turns, which the end orientations alone
    // could not express.
    constexpr float MaxTurn = 20.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && interpolation == Interpolation::Linear) {
            const Vector3 from = keys[i - 1].value;
            const Vector3 delta = keys[i].value - from;
            const float widest = std::max({std::fabs(delta.x), std::fabs(delta.y), std::fabs(delta.z)});
            const int pieces = std::max(1, int(std::ceil(widest / MaxTurn)));
            for (int piece = 1; piece < pieces; ++piece) {
                const float t = float(piece) / float(pieces);
                rotationKeys.push_back(
                    {Mathf::LerpUnclamped(keys[i - 1].time, keys[i].time, t), Quaternion::Euler(from + delta * t)});
            }
        }
        // The keyed rotation itself closes the interval, which is why the loop above stops one
        // piece short.
        rotationKeys.push_back({keys[i].time, Quaternion::Euler(keys[i].value)});
    }
}

Quaternion TransformTrack::SampleRotation(float time) const
{
    // Taken by smooth tracks and by tracks without keys, where a rotation samples as zero angles.
    if (rotationKeys.empty()) return Quaternion::Euler(Sample(time));
    if (time <= rotationKeys.front().time) return rotationKeys.front().value;
    if (time >= rotationKeys.back().time) return rotationKeys.back().value;
    const auto right = std::upper_bound(rotationKeys.begin(), rotationKeys.end(), time,
                                        [](float t, const RotationKey& key) { return t < key.time; });
    const auto left = right - 1;
    if (interpolation == Interpolation::Step) return left->value;
    return rotation_blend::Nlerp(left->value, right->value, (time - left->time) / (right->time - left->time));
}

FloatTrack::FloatTrack(std::string path, std::string component, std::string property, AnimationCurve curve)
    : path(std::move(path)), component(std::move(component)), property(std::move(property)), curve(std::move(curve))
{}

float FloatTrack::GetEndTime() const { return curve.Length() == 0 ? 0.0f : curve.GetKeys().back().time; }

AnimationClip::AnimationClip(std::string name) : name(std::move(name)) {}

void AnimationClip::AddTrack(TransformTrack track)
{
    // The end time must be read before the track is moved into the list.
    autoLength = std::max(autoLength, track.GetEndTime());
    transformTracks.push_back(std::move(track));
}

void AnimationClip::AddTrack(FloatTrack track)
{
    autoLength = std::max(autoLength, track.GetEndTime());
    floatTracks.push_back(std::move(track));
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    autoLength = std::max(autoLength, event.time);
    // Inserting after events of equal time keeps them in the order they were added.
    const auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

}  // namespace engine
