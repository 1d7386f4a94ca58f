/*
 * Tests the packer that finds free spots for rectangles in a fixed area. One test inserts random
 * sizes and compares each spot with all earlier ones, and the others pin down refusals, Reset and
 * the order within a row.
 */
#include "engine/text/SkylinePacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::text::SkylinePacker;

struct Placed
{
    int x, y, width, height;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with width
// 10 is clear of x 10.
bool Overlap(const Placed& a, const Placed& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SkylinePacker, PlacesRectanglesInsideTheAreaWithoutOverlapUntilFull)
{
    constexpr int Size = 128;
    SkylinePacker packer(Size, Size);
    // A fixed seed repeats the same sizes on every run with the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 24);
    std::vector<Placed> placed;
    int area = 0;
    // The sides average 12.5, so 400 attempts offer about 62500 pixels for an area of 16384,
    // enough to fill it.
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int width = side(random);
        const int height = side(random);
        const auto spot = packer.Insert(width, height);
        // A refusal does not end the loop, since a smaller rectangle may still fit.
        if (!spot) continue;
        const Placed next{spot->x, spot->y, width, height};
        ASSERT_GE(next.x, 0);
        ASSERT_GE(next.y, 0);
        ASSERT_LE(next.x + width, Size);
        ASSERT_LE(next.y + height, Size);
        for (const Placed& other : placed)
            ASSERT_FALSE(Overlap(next, other)) << "at " << next.x << "," << next.y;
        placed.push_back(next);
        area += width * height;
    }
    EXPECT_GT(area, Size * Size / 2);  // the packer fills the page, not a corner of it
}

TEST(SkylinePacker, RefusesWhatDoesNotFitAndStartsOverAfterReset)
{
    SkylinePacker packer(32, 32);
    EXPECT_FALSE(packer.Insert(33, 1));
    // An empty rectangle is refused as well, even though the area is free.
    EXPECT_FALSE(packer.Insert(0, 4));
    ASSERT_TRUE(packer.Insert(32, 32));
    EXPECT_FALSE(packer.Insert(1, 1));
    packer.Reset();
    const auto spot = packer.Insert(1, 1);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->x, 0);
    EXPECT_EQ(spot->y, 0);
}

TEST(SkylinePacker, FillsARowOfEqualGlyphsLeftToRight)
{
    SkylinePacker packer(30, 30);
    for (int i = 0; i < 3; ++i) {
        const auto spot = packer.Insert(10, 10);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->x, 10 * i);
        EXPECT_EQ(spot->y, 0);
    }
    // Three widths of 10 use up the 30 pixels, so the fourth square has to start a new row.
    const auto nextRow = packer.Insert(10, 10);
    ASSERT_TRUE(nextRow);
    EXPECT_EQ(nextRow->y, 10);
}

}  // namespace
