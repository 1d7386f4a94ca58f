#pragma once
#include <cstdint>

namespace engine {

/// How many times any scene object's layer changed so far: a system that keeps layers compares one number instead of
/// reading every object.
std::uint64_t LayerChanges();

}  // namespace engine
