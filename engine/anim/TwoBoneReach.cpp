/*
 * Places the end of a two-bone limb with the law of cosines. The bone lengths and the clamped
 * distance to the target give the point where the middle joint belongs; the upper bone is turned
 * to bring the joint there, then the lower bone to bring the end onto the reach line.
 */
#include "engine/anim/TwoBoneReach.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns `bone` so that the direction from it to `from` points at `to`.
void Aim(Transform& bone, Vector3 from, Vector3 to)
{
    const Vector3 origin = bone.GetPosition();
    const Vector3 now = from - origin, wanted = to - origin;
    if (now.SqrMagnitude() < 1e-12f || wanted.SqrMagnitude() < 1e-12f) return;
    bone.SetRotation(Quaternion::FromToRotation(now, wanted) * bone.GetRotation());
}
}  // namespace

void TwoBoneReach::Solve(Transform& upper, Transform& lower, const Transform& end, Vector3 target, Vector3 hint)
{
    const Vector3 root = upper.GetPosition();
    const float a = Vector3::Distance(root, lower.GetPosition());
    const float b = Vector3::Distance(lower.GetPosition(), end.GetPosition());
    const Vector3 toTarget = target - root;
    const float reach = toTarget.Magnitude();
    if (a < 1e-6f || b < 1e-6f || reach < 1e-6f) return;
    const Vector3 along = toTarget / reach;
    // Kept just inside what the limb can span, so that a triangle exists: bones of 3 and 2 hold d
    // between 1.0001 and 4.9999.
    const float d = std::clamp(reach, std::fabs(a - b) + 1e-4f, a + b - 1e-4f);

    // The bend's side: the hint's part across the reach line, else the elbow's present side.
    Vector3 side = (hint - root) - along * Vector3::Dot(hint - root, along);
    if (side.SqrMagnitude() < 1e-10f) {
        const Vector3 elbow = lower.GetPosition() - root;
        side = elbow - along * Vector3::Dot(elbow, along);
    }
    if (side.SqrMagnitude() < 1e-10f) side = Vector3::Cross(along, Vector3::Right());
    side = side.Normalized();

    // Cosine of the angle at the root. With a, b and d all 1 it is 0.5, which puts the elbow 0.5
    // along the line and 0.866 to the side.
    const float cosRoot = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    const Vector3 elbow = root + along * (a * cosRoot) + side * (a * std::sqrt(1.0f - cosRoot * cosRoot));
    Aim(upper, lower.GetPosition(), elbow);
    // Must follow the upper bone's turn, which has carried the lower bone and the end to new
    // positions.
    Aim(lower, end.GetPosition(), root + along * d);
}

}  // namespace engine
