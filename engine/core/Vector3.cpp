/*
 * Turns and damps 3D vectors. SlerpUnclamped and RotateTowards split their inputs into length and
 * unit direction, turn the direction with RotateAbout around the axis from TurnAxis, and scale it
 * by a length worked out separately; inputs too short to have a direction are moved in a straight
 * line instead. SmoothDamp keeps its state in the caller's velocity, which must be passed back on
 * the next call.
 */
#include "engine/core/Vector3.h"

namespace engine {
namespace {

// Rotates unit vector v about unit axis by angle radians (Rodrigues).
Vector3 RotateAbout(Vector3 v, Vector3 axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The last term is the part along the axis, which the turn leaves alone; it vanishes for the
    // perpendicular axes that TurnAxis supplies.
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Any unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(Vector3 n)
{
    // The helper must not be parallel to n, or the cross product would be zero. When |n.x| is at
    // least 0.9, |n.y| is at most about 0.44, so Up is far enough away.
    const Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(n, helper).Normalized();
}

// The axis to turn `from` towards `to` about; any perpendicular one when they are (anti)parallel.
Vector3 TurnAxis(Vector3 from, Vector3 to)
{
    const Vector3 cross = Vector3::Cross(from, to);
    // For unit vectors the cross product's length is the sine of the angle, so this rejects sines
    // up to a millionth.
    if (cross.SqrMagnitude() > 1e-12f) return cross.Normalized();
    return AnyPerpendicular(from);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    const float aLength = a.Magnitude();
    const float bLength = b.Magnitude();
    if (aLength < Epsilon || bLength < Epsilon) return LerpUnclamped(a, b, t);
    const Vector3 aUnit = a / aLength;
    const Vector3 bUnit = b / bLength;
    const float dot = Mathf::Clamp(Dot(aUnit, bUnit), -1.0f, 1.0f);
    // For nearly parallel directions the straight line is as good as the arc and needs no turn
    // axis.
    if (dot > 1.0f - Epsilon) return LerpUnclamped(a, b, t);
    const float angle = std::acos(dot);
    // Lengths 2 and 4 at 90 degrees with t = 0.5 give length 3, turned by 45 degrees.
    const float length = aLength + (bLength - aLength) * t;
    return RotateAbout(aUnit, TurnAxis(aUnit, bUnit), angle * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    if (currentLength < Epsilon || targetLength < Epsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 currentUnit = current / currentLength;
    const Vector3 targetUnit = target / targetLength;
    const float angle = std::acos(Mathf::Clamp(Dot(currentUnit, targetUnit), -1.0f, 1.0f));
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) return targetUnit * length;
    // Turning away stops at the opposite direction.
    const float turn = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    // At an angle of 1 radian, a delta of -3 is limited to 1 - PI, about -2.14, which points
    // directly away from the target.
    return RotateAbout(currentUnit, TurnAxis(currentUnit, targetUnit), turn) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime)
{
    // The lower bound keeps omega finite when smoothTime is 0.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, close for small x and falling towards 0 for large ones.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float sqrMagnitude = change.SqrMagnitude();
    // Speed is limited through the distance: the spring pulls towards a point at most maxSpeed *
    // smoothTime away, while originalTo keeps the real target for the overshoot test.
    if (sqrMagnitude > maxChange * maxChange) change = change / std::sqrt(sqrMagnitude) * maxChange;
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // Overshot: stop on the target (zero velocity outright; a zero deltaTime must not make it NaN).
        output = originalTo;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine
