#pragma once
#include "engine/core/Vector3.h"

namespace engine {

/// A half-line; the direction is kept normalised.
struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
