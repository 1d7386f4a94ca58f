#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Transform;

/// How a rotation tween given in Euler degrees turns.
enum class RotateMode
{
    Fast,           // each angle the short way round, never a full turn
    FastBeyond360,  // the angles as given, so (0, 0, 360) makes one full turn
    WorldAxisAdd,   // adds the angles to the start rotation about the world axes
    LocalAxisAdd    // adds the angles to the start rotation about the object's own axes
};

// Tweens of a transform. Each is bound to the transform: it dies silently with its object, keeps running while
// the object is inactive, and KillTweens(transform) stops it. A missing transform logs an error and gives an
// inactive handle. SetRelative makes the end value an offset from the start.

// Position (world space) and local position, whole or one axis.
Tween TweenPosition(Transform* target, Vector3 endValue, float duration);
Tween TweenPositionX(Transform* target, float endValue, float duration);
Tween TweenPositionY(Transform* target, float endValue, float duration);
Tween TweenPositionZ(Transform* target, float endValue, float duration);
Tween TweenLocalPosition(Transform* target, Vector3 endValue, float duration);
Tween TweenLocalPositionX(Transform* target, float endValue, float duration);
Tween TweenLocalPositionY(Transform* target, float endValue, float duration);
Tween TweenLocalPositionZ(Transform* target, float endValue, float duration);

// Rotation (world) and local rotation, as Euler degrees (applied Z, X, Y) or as a quaternion (slerped).
Tween TweenRotation(Transform* target, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenRotation(Transform* target, Quaternion endValue, float duration);
Tween TweenLocalRotation(Transform* target, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotation(Transform* target, Quaternion endValue, float duration);

// Local scale, whole, uniform or one axis.
Tween TweenScale(Transform* target, Vector3 endValue, float duration);
Tween TweenScale(Transform* target, float endValue, float duration);
Tween TweenScaleX(Transform* target, float endValue, float duration);
Tween TweenScaleY(Transform* target, float endValue, float duration);
Tween TweenScaleZ(Transform* target, float endValue, float duration);

/// Moves the local position along straight lines from where it stands when the tween starts through each
/// waypoint in turn, at an even speed over the whole path (the ease applies to the distance travelled).
Tween TweenLocalPath(Transform* target, std::vector<Vector3> waypoints, float duration);

}  // namespace engine
