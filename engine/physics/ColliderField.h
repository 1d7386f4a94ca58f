#pragma once
#include "engine/physics/CountedField.h"

namespace engine {

namespace detail {
inline std::atomic<std::uint64_t> colliderFieldWrites{0};
}  // namespace detail

/// How many collider fields were assigned so far, of every collider in every world.
inline std::uint64_t ColliderFieldWrites() { return detail::colliderFieldWrites.load(std::memory_order_relaxed); }

/// A designer field of a collider (its shape or trigger flag): while ColliderFieldWrites() stands still no resting
/// collider can have changed.
template <class T>
using ColliderField = CountedField<T, &detail::colliderFieldWrites>;

}  // namespace engine
