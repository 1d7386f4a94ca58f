#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

/// Turns a limb of two bones (upper, lower, and the end they carry: shoulder, elbow, hand) so that the end
/// reaches a world point, the middle joint bending towards a hint point. A point out of reach gets the limb
/// stretched straight at it. Run after the animator has written the pose (LateUpdate).
class TwoBoneReach
{
public:
    static void Solve(Transform& upper, Transform& lower, const Transform& end, Vector3 target, Vector3 hint);
};

}  // namespace engine
