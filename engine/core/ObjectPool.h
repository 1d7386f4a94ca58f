#pragma once
#include <cstddef>

namespace engine {

/// Where scene objects and components live: blocks of a few sizes kept on free lists, so that making and
/// destroying them (a panel's rows, copied and dropped) costs a list operation instead of the allocator's search
/// through the blocks it was given back. Memory of freed objects is kept for the next ones of their size. Builds
/// with the address sanitizer use the plain allocator, so that it still sees every object's use after its end.
class ObjectPool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

/// A standard allocator on the pool, for the small blocks objects keep or make by the thousand (handle blocks, the
/// short lists of a hierarchy walk).
template <class T>
struct PoolAllocator
{
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { ObjectPool::Release(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace engine
