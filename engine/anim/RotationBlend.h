#pragma once
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine::rotation_blend {

// Inline forms of the blends the pose step runs per bone and frame; the core's out-of-line versions cost a call
// and a stack round trip each.

inline Quaternion Normalized(Quaternion q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (lengthSquared < 1e-20f) return Quaternion::Identity();
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
}

// Normalised blend along the shorter arc.
inline Quaternion Nlerp(Quaternion a, Quaternion b, float t)
{
    const float sign = Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalized({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                       a.w + (b.w * sign - a.w) * t});
}

// Adds `q` weighted into a running sum, on the sum's side of the sphere.
inline Quaternion Accumulate(Quaternion sum, Quaternion q, float weight)
{
    const float w = Quaternion::Dot(sum, q) < 0.0f ? -weight : weight;
    return {sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w, sum.w + q.w * w};
}

}  // namespace engine::rotation_blend
