#pragma once
#include <chrono>

namespace bench {

/// Wall seconds one call of `fn` takes; like-for-like benches time each side of a frame with it.
template <class Fn>
double SecondsOf(Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
