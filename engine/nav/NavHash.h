#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::nav_detail {

inline constexpr std::uint64_t HashSeed = 1469598103934665603ull;

// FNV-1a: stable across runs and platforms, so a cache file written by one run is found by the next.
inline std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

template <class T>
std::uint64_t HashValue(std::uint64_t hash, const T& value)
{
    return HashBytes(hash, &value, sizeof(value));
}

}  // namespace engine::nav_detail
