#include "engine/core/ObjectPool.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::ObjectPool;

bool AlignedTo(const void* block, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

// Blocks of every size up to past the largest pooled one, several live at once: each aligned, none overlapping
// another (each keeps the pattern written into it), and freed blocks serve the next requests just as well.
TEST(ObjectPoolTest, LiveBlocksOfEverySizeAreAlignedAndApart)
{
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<unsigned char*, std::size_t>> live;
        for (std::size_t size = 1; size <= 1100; size += 7)
            for (int copy = 0; copy < 3; ++copy) {
                auto* block = static_cast<unsigned char*>(ObjectPool::Allocate(size));
                ASSERT_TRUE(AlignedTo(block, 16)) << size;
                std::memset(block, int(live.size() % 251), size);
                live.emplace_back(block, size);
            }
        for (std::size_t i = 0; i < live.size(); ++i) {
            const auto [block, size] = live[i];
            EXPECT_TRUE(std::all_of(block, block + size, [&](unsigned char b) { return b == i % 251; })) << size;
        }
        for (const auto& [block, size] : live)
            ObjectPool::Release(block, size);
    }
}

struct alignas(64) WideObject : engine::Object
{
    float lanes[16] = {};
};

TEST(ObjectPoolTest, OverAlignedObjectsKeepTheirAlignment)
{
    std::vector<std::unique_ptr<WideObject>> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(std::make_unique<WideObject>());
        EXPECT_TRUE(AlignedTo(made.back().get(), 64));
    }
}

}  // namespace
