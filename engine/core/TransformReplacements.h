#pragma once
#include <cstdint>

namespace engine {

/// How many times a scene object's transform was replaced by another (a RectTransform added) so far: a system that
/// keeps transform pointers refreshes them when this number moves.
std::uint64_t TransformReplacements();

}  // namespace engine
