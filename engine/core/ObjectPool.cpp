#include "engine/core/ObjectPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Granule = 16;  // the allocator's own alignment, kept
constexpr std::size_t Largest = 1024;
constexpr std::size_t ClassCount = Largest / Granule;
constexpr std::size_t ChunkBytes = 32 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

// One thread's lists. A block freed on another thread joins that thread's list: chunks are never given back, so a
// block stays valid wherever it is listed.
struct Lists
{
    std::array<FreeBlock*, ClassCount> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    void Refill(std::size_t index)
    {
        const std::size_t size = (index + 1) * Granule;
        auto& chunk = chunks.emplace_back(new std::byte[ChunkBytes]);
        for (std::size_t at = 0; at + size <= ChunkBytes; at += size) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk.get() + at);
            block->next = free[index];
            free[index] = block;
        }
    }
};

// Never destroyed: objects may outlive the thread's other statics.
thread_local Lists* threadLists __attribute__((tls_model("initial-exec"))) = nullptr;

Lists& ThreadLists()
{
    if (!threadLists) threadLists = new Lists;
    return *threadLists;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

FreeBlock* Pop(Lists& lists, std::size_t index)
{
    FreeBlock* block = lists.free[index];
    lists.free[index] = block->next;
    return block;
}

// Out of the common path, which is then a few instructions: the thread's first block, or an empty list.
[[gnu::noinline]] void* TakeRefilled(std::size_t index)
{
    Lists& lists = ThreadLists();
    if (!lists.free[index]) lists.Refill(index);
    return Pop(lists, index);
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size)
{
    if (!Pooled || size == 0 || size > Largest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    if (Lists* lists = threadLists; lists && lists->free[index]) [[likely]]
        return Pop(*lists, index);
    return TakeRefilled(index);
}

void ObjectPool::Release(void* block, std::size_t size) noexcept
{
    if (!block) return;
    if (!Pooled || size == 0 || size > Largest) {
        ::operator delete(block, size);
        return;
    }
    Lists& lists = ThreadLists();
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t index = ClassOf(size);
    freed->next = lists.free[index];
    lists.free[index] = freed;
}

}  // namespace engine
