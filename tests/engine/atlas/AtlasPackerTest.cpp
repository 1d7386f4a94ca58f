/*
 * Checks AtlasPacker::Pack, which takes rectangle sizes, a page limit and a padding, and returns
 * pages plus one placement per input. The parameterised test verifies the layout by its rules
 * rather than by exact positions, so another packing order may still pass if it gives the expected
 * page count. A separate test limits the area of a single page.
 */
#include "engine/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AtlasPacker;

struct PackCase
{
    std::string label;
    std::vector<AtlasPacker::Size> sizes;
    int maxPageSize;
    int padding;
    int expectedPages;
    // Counts the rectangles whose placement has a negative page, the mark for one that was left
    // out.
    int expectedUnplaced;
};

std::vector<AtlasPacker::Size> Repeat(int count, AtlasPacker::Size size) { return std::vector(count, size); }

class AtlasPackerTest : public ::testing::TestWithParam<PackCase>
{};

// Whatever the input: each placed rectangle with its padding lies inside its page, no two padded rectangles share a
// pixel, and only rectangles too large for a page are left out.
TEST_P(AtlasPackerTest, PlacesEveryFittingRectangleInsideAPageWithoutOverlap)
{
    const PackCase& c = GetParam();
    const auto result = AtlasPacker::Pack(c.sizes, c.maxPageSize, c.padding);
    // Placements are matched to sizes by index, so the counts must agree before the loop reads
    // either.
    ASSERT_EQ(result.placements.size(), c.sizes.size());
    EXPECT_EQ(int(result.pages.size()), c.expectedPages);

    int unplaced = 0;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const auto at = result.placements[i];
        const auto size = c.sizes[i];
        // Padding counts on both sides: with a limit of 256 and padding 1, a width of 254 just
        // fits (256) and 255 does not (257).
        const bool fits = size.width + 2 * c.padding <= c.maxPageSize && size.height + 2 * c.padding <= c.maxPageSize;
        if (at.page < 0) {
            ++unplaced;
            EXPECT_FALSE(fits) << "rectangle " << i << " fits a page but was left out";
            continue;
        }
        // Fatal, since the page number indexes the vector on the next line.
        ASSERT_LT(at.page, int(result.pages.size()));
        const auto page = result.pages[at.page];
        EXPECT_LE(page.width, c.maxPageSize);
        EXPECT_LE(page.height, c.maxPageSize);
        EXPECT_GE(at.x - c.padding, 0) << "rectangle " << i;
        EXPECT_GE(at.y - c.padding, 0) << "rectangle " << i;
        EXPECT_LE(at.x + size.width + c.padding, page.width) << "rectangle " << i;
        EXPECT_LE(at.y + size.height + c.padding, page.height) << "rectangle " << i;
        // Looking only at earlier rectangles compares each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            const auto other = result.placements[j];
            if (other.page != at.page) continue;
            const auto otherSize = c.sizes[j];
            // Both rectangles bring their own padding. With padding 1, a 64 wide sprite at x 1
            // takes up to 66, so its right neighbour starts at 67 or later.
            const bool apart = at.x + size.width + c.padding <= other.x - c.padding ||
                               other.x + otherSize.width + c.padding <= at.x - c.padding ||
                               at.y + size.height + c.padding <= other.y - c.padding ||
                               other.y + otherSize.height + c.padding <= at.y - c.padding;
            EXPECT_TRUE(apart) << "rectangles " << j << " and " << i << " overlap";
        }
    }
    EXPECT_EQ(unplaced, c.expectedUnplaced);
}

// Page counts follow from the cell size. At 100 plus 2 padding, a 256 page holds 2x2 cells, so 20
// rectangles need 5 pages; at 64 without padding, a 128 page holds 4, so 10 need 3. In the last
// case 300 and 255 are too wide, and the 254 square fills a page alone, which pushes the 10 square
// onto a second.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AtlasPackerTest,
    ::testing::Values(
        PackCase{"Nothing", {}, 2048, 1, 0, 0}, PackCase{"One", {{64, 96}}, 2048, 1, 1, 0},
        PackCase{"AvatarsOnOnePage", Repeat(24, {128, 128}), 2048, 1, 1, 0},
        PackCase{"MixedSizes", {{256, 128}, {64, 96}, {128, 128}, {96, 64}, {512, 256}, {1, 1}}, 2048, 2, 1, 0},
        PackCase{"WithoutPadding", Repeat(10, {64, 64}), 128, 0, 3, 0},
        PackCase{"SpillsOntoMorePages", Repeat(20, {100, 100}), 256, 1, 5, 0},
        PackCase{"TooLargeIsLeftOut", {{300, 10}, {10, 10}, {254, 254}, {255, 10}}, 256, 1, 2, 2}),
    [](const auto& info) { return info.param.label; });

TEST(AtlasPackerTest, OnePageIsNoLargerThanTheSpritesNeed)
{
    // 24 avatars in 130-pixel cells (padding included) fit a 6x4 grid; anything past a 5x5 grid wastes a page.
    const auto result = AtlasPacker::Pack(Repeat(24, {128, 128}), 2048, 1);
    ASSERT_EQ(result.pages.size(), 1u);
    const long long area = static_cast<long long>(result.pages[0].width) * result.pages[0].height;
    // The 6x4 grid is 780 by 520, or 405600 pixels; the limit is 422500.
    EXPECT_LE(area, 25LL * 130 * 130);
}

}  // namespace
