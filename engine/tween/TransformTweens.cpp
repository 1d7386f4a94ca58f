/*
 * Each factory wraps one property of a transform in a getter and a setter lambda, builds a Tweener
 * around them, registers it with its duration and returns a handle that has the transform as its
 * target. Nothing is read from the transform at creation: the start value comes from the getter
 * once the tween starts. The single-axis, Euler and path variants share helpers that differ only
 * in what the two lambdas do. The lambdas hold a plain pointer, so a factory checks it first, and
 * the target binding ends the tween when the object goes.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

// Runs before any lambda captures the pointer. `factory` is the public function's name, so the
// error line names the call that game code made. Callers then return an empty handle, on which
// chained setters do nothing.
bool CheckTarget(const Transform* target, const char* factory)
{
    if (target) return true;
    Log::Error(std::string(factory) + " was given no transform; no tween was made.");
    return false;
}

// The common end of the factories. `adjustEnds`, when given, receives the start and end values by
// reference and may rewrite them. SetTarget must stay in the chain: the core checks that the
// target is alive before it renders, which keeps the lambdas from using a dangling pointer.
template <class T>
Tween Bound(Transform* target, std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
            void (*adjustEnds)(T&, T&) = nullptr)
{
    auto tween = std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), endValue);
    tween->adjustEnds = adjustEnds;
    return detail::RegisterTweener(std::move(tween), duration).SetTarget(target);
}

using AxisOf = float Vector3::*;

// The setter reads the whole position again on each call and replaces one component. Tweens of X
// and Y can therefore run together, and other code can move the remaining axes; a position saved
// at the start would undo their changes.
Tween PositionAxis(Transform* target, AxisOf axis, float endValue, float duration, const char* factory)
{
    if (!CheckTarget(target, factory)) return Tween();
    return Bound<float>(
        target, [target, axis] { return target->GetPosition().*axis; },
        [target, axis](float value) {
            Vector3 position = target->GetPosition();
            position.*axis = value;
            target->SetPosition(position);
        },
        endValue, duration);
}

// Uses the same read, change and write as PositionAxis, but relative to the parent, so the object
// still follows a parent that moves during the tween.
Tween LocalPositionAxis(Transform* target, AxisOf axis, float endValue, float duration, const char* factory)
{
    if (!CheckTarget(target, factory)) return Tween();
    return Bound<float>(
        target, [target, axis] { return target->GetLocalPosition().*axis; },
        [target, axis](float value) {
            Vector3 position = target->GetLocalPosition();
            position.*axis = value;
            target->SetLocalPosition(position);
        },
        endValue, duration);
}

Tween ScaleAxis(Transform* target, AxisOf axis, float endValue, float duration, const char* factory)
{
    if (!CheckTarget(target, factory)) return Tween();
    return Bound<float>(
        target, [target, axis] { return target->GetLocalScale().*axis; },
        [target, axis](float value) {
            Vector3 scale = target->GetLocalScale();
            scale.*axis = value;
            target->SetLocalScale(scale);
        },
        endValue, duration);
}

// Each angle turns by at most half a turn, either way.
void ShortestAngles(Vector3& start, Vector3& end)
{
    // fmod leaves a difference between -360 and 360, and the two corrections bring it into the
    // range above -180 up to 180. From 350 to 10 the difference is -340, which becomes 20, so the
    // end is 370. Exactly half a turn goes the positive way: from 0, both 180 and -180 end at 180.
    const auto wrap = [](float from, float to) {
        float delta = std::fmod(to - from, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        if (delta <= -180.0f) delta += 360.0f;
        return from + delta;
    };
    // Only the end moves. It may leave the 0 to 360 range, which is harmless because such angles
    // describe the same rotation.
    end = {wrap(start.x, end.x), wrap(start.y, end.y), wrap(start.z, end.z)};
}

// `local` picks the space that is read and written, while `mode` picks what `endDegrees` means: an
// amount to add in the two add modes, the final angles otherwise. The caller has already checked
// the target.
Tween EulerRotation(Transform* target, Vector3 endDegrees, float duration, RotateMode mode, bool local)
{
    // Each step rebuilds the rotation from the saved start, so rounding does not pile up from
    // frame to frame. The start lives in shared storage because the getter writes it and the
    // setter, a separate lambda, reads it.
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
        // The tweened value is the angle added so far; the start rotation is read when the tween starts.
        auto startRotation = std::make_shared<Quaternion>();
        const bool about = mode == RotateMode::LocalAxisAdd;
        return Bound<Vector3>(
            target,
            [target, local, startRotation] {
                *startRotation = local ? target->GetLocalRotation() : target->GetRotation();
                // Starting from zero makes `endDegrees` the whole turn, so 720 about one axis
                // gives two full turns.
                return Vector3::Zero();
            },
            [target, local, about, startRotation](Vector3 added) {
                const Quaternion turn = Quaternion::Euler(added);
                // Multiplying on the right turns about the object's own axes; on the left, about
                // the fixed outer axes, which are the parent's when `local` is true.
                const Quaternion rotation = about ? *startRotation * turn : turn * *startRotation;
                if (local)
                    target->SetLocalRotation(rotation);
                else
                    target->SetRotation(rotation);
            },
            endDegrees, duration);
    }
    // Both branches are wrapped in std::function because two different lambdas have no common type
    // for the conditional.
    auto getter = local ? std::function<Vector3()>([target] { return target->GetLocalEulerAngles(); })
                        : std::function<Vector3()>([target] { return target->GetEulerAngles(); });
    auto setter = local ? std::function<void(Vector3)>([target](Vector3 v) { target->SetLocalEulerAngles(v); })
                        : std::function<void(Vector3)>([target](Vector3 v) { target->SetEulerAngles(v); });
    // Going from 350 to 10 turns 20 degrees forward with Fast, but 340 degrees back with
    // FastBeyond360, which keeps the ends as given.
    return Bound<Vector3>(target, std::move(getter), std::move(setter), endDegrees, duration,
                          mode == RotateMode::Fast ? &ShortestAngles : nullptr);
}

// A polyline with the distance from its first point to each point, walked by a fraction of its length.
struct PathState
{
    // The points as the caller gave them, without the start. They are kept apart so that Build can
    // run again from another start.
    std::vector<Vector3> waypoints;
    std::vector<Vector3> points;
    // Has the same size as `points`, starts at 0 and never decreases; the last entry is the total
    // length.
    std::vector<float> distances;

    // Must run before At gives a useful answer. From (0, 0, 0) through (3, 0, 0) and (3, 4, 0),
    // the distances are 0, 3 and 7.
    void Build(Vector3 from)
    {
        points.clear();
        distances.clear();
        points.push_back(from);
        distances.push_back(0.0f);
        for (const Vector3& point : waypoints) {
            // The distance goes in first, while `points.back()` is still the previous point.
            distances.push_back(distances.back() + Vector3::Distance(points.back(), point));
            points.push_back(point);
        }
    }

    // With distances 0, 3 and 7, a fraction of 0.5 lies 3.5 along. That is in segment 1, at (3.5 -
    // 3) / 4 = 0.125 of its length.
    Vector3 At(float fraction) const
    {
        // Without a segment, or with all points in one place, there is no length to divide by.
        if (points.size() < 2 || distances.back() <= 0.0f) return points.empty() ? Vector3::Zero() : points.back();
        const float along = fraction * distances.back();
        // The segment holding `along`; eases that overshoot run on along the first or last segment.
        const auto upper = std::upper_bound(distances.begin() + 1, distances.end(), along);
        // The search starts at index 1, so a negative `along` gives segment 0. At fraction 1 the
        // search runs off the end, and the cap brings it back to the last segment.
        const std::size_t segment = std::min(std::size_t(upper - distances.begin()) - 1, points.size() - 2);
        const float length = distances[segment + 1] - distances[segment];
        // Reached when a point is repeated at an end of the path: distances 0, 3, 3 at fraction 1
        // select the empty last segment.
        if (length <= 0.0f) return points[segment + 1];
        return Vector3::LerpUnclamped(points[segment], points[segment + 1], (along - distances[segment]) / length);
    }
};

}  // namespace

// Writes all three axes on each step, so it overrides a single-axis position tween running on the
// same transform.
Tween TweenPosition(Transform* target, Vector3 endValue, float duration)
{
    if (!CheckTarget(target, "TweenPosition")) return Tween();
    return Bound<Vector3>(
        target, [target] { return target->GetPosition(); }, [target](Vector3 value) { target->SetPosition(value); },
        endValue, duration);
}

Tween TweenPositionX(Transform* target, float endValue, float duration)
{
    return PositionAxis(target, &Vector3::x, endValue, duration, "TweenPositionX");
}
Tween TweenPositionY(Transform* target, float endValue, float duration)
{
    return PositionAxis(target, &Vector3::y, endValue, duration, "TweenPositionY");
}
Tween TweenPositionZ(Transform* target, float endValue, float duration)
{
    return PositionAxis(target, &Vector3::z, endValue, duration, "TweenPositionZ");
}

Tween TweenLocalPosition(Transform* target, Vector3 endValue, float duration)
{
    if (!CheckTarget(target, "TweenLocalPosition")) return Tween();
    return Bound<Vector3>(
        target, [target] { return target->GetLocalPosition(); },
        [target](Vector3 value) { target->SetLocalPosition(value); }, endValue, duration);
}

Tween TweenLocalPositionX(Transform* target, float endValue, float duration)
{
    return LocalPositionAxis(target, &Vector3::x, endValue, duration, "TweenLocalPositionX");
}
Tween TweenLocalPositionY(Transform* target, float endValue, float duration)
{
    return LocalPositionAxis(target, &Vector3::y, endValue, duration, "TweenLocalPositionY");
}
Tween TweenLocalPositionZ(Transform* target, float endValue, float duration)
{
    return LocalPositionAxis(target, &Vector3::z, endValue, duration, "TweenLocalPositionZ");
}

Tween TweenRotation(Transform* target, Vector3 endDegrees, float duration, RotateMode mode)
{
    if (!CheckTarget(target, "TweenRotation")) return Tween();
    return EulerRotation(target, endDegrees, duration, mode, false);
}

// Takes no RotateMode: an end orientation cannot express extra turns.
Tween TweenRotation(Transform* target, Quaternion endValue, float duration)
{
    if (!CheckTarget(target, "TweenRotation")) return Tween();
    return Bound<Quaternion>(
        target, [target] { return target->GetRotation(); }, [target](Quaternion value) { target->SetRotation(value); },
        endValue, duration);
}

Tween TweenLocalRotation(Transform* target, Vector3 endDegrees, float duration, RotateMode mode)
{
    if (!CheckTarget(target, "TweenLocalRotation")) return Tween();
    return EulerRotation(target, endDegrees, duration, mode, true);
}

Tween TweenLocalRotation(Transform* target, Quaternion endValue, float duration)
{
    if (!CheckTarget(target, "TweenLocalRotation")) return Tween();
    return Bound<Quaternion>(
        target, [target] { return target->GetLocalRotation(); },
        [target](Quaternion value) { target->SetLocalRotation(value); }, endValue, duration);
}

Tween TweenScale(Transform* target, Vector3 endValue, float duration)
{
    if (!CheckTarget(target, "TweenScale")) return Tween();
    return Bound<Vector3>(
        target, [target] { return target->GetLocalScale(); }, [target](Vector3 value) { target->SetLocalScale(value); },
        endValue, duration);
}

// Each axis starts from its own scale, so (1, 2, 3) tweened to 2 becomes uniform only at the end.
// The other overload checks the target.
Tween TweenScale(Transform* target, float endValue, float duration)
{
    return TweenScale(target, Vector3(endValue, endValue, endValue), duration);
}

Tween TweenScaleX(Transform* target, float endValue, float duration)
{
    return ScaleAxis(target, &Vector3::x, endValue, duration, "TweenScaleX");
}
Tween TweenScaleY(Transform* target, float endValue, float duration)
{
    return ScaleAxis(target, &Vector3::y, endValue, duration, "TweenScaleY");
}
Tween TweenScaleZ(Transform* target, float endValue, float duration)
{
    return ScaleAxis(target, &Vector3::z, endValue, duration, "TweenScaleZ");
}

// Tweens a single number from 0 to 1 and lets the path turn it into a position. With no waypoints
// the path is one point, and the object is held where it stood at the start.
Tween TweenLocalPath(Transform* target, std::vector<Vector3> waypoints, float duration)
{
    if (!CheckTarget(target, "TweenLocalPath")) return Tween();
    auto path = std::make_shared<PathState>();
    path->waypoints = std::move(waypoints);
    return Bound<float>(
        target,
        [target, path] {
            // Built in the getter, not at creation, because the object may move before the tween
            // starts.
            path->Build(target->GetLocalPosition());
            return 0.0f;
        },
        [target, path](float fraction) { target->SetLocalPosition(path->At(fraction)); }, 1.0f, duration);
}

}  // namespace engine
