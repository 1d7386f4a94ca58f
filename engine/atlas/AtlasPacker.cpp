/*
 * Packs rectangles in rows, searching for the page width that wastes least. Pack grows each size
 * by its padding into a cell, sorts an index list by height, and runs PlaceOnShelves at each width
 * from the widest cell to the limit, keeping the best single page. When no width holds everything
 * on one page, a run at the full size spreads over several. The cells themselves stay in input
 * order, so placements line up with the sizes passed in.
 */
#include "engine/atlas/AtlasPacker.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace engine {
namespace {

struct Shelves
{
    std::vector<AtlasPacker::Placement> placements;
    std::vector<AtlasPacker::Size> pages;
};

// Tallest first, left to right in rows ("shelves"); a row that would pass the page's height opens a new page.
// The sprites of one atlas mostly share a size, where this is as tight as packing gets.
Shelves PlaceOnShelves(const std::vector<AtlasPacker::Size>& cells, const std::vector<int>& order, int pageWidth,
                       int maxPageHeight)
{
    Shelves result;
    // Cells skipped below keep the default page of -1.
    result.placements.assign(cells.size(), {});
    int page = -1;
    int x = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    auto openPage = [&] {
        ++page;
        result.pages.push_back({0, 0});
        x = shelfY = shelfHeight = 0;
    };
    // On a page 10 wide, cells 6x4, 5x3 and 4x3 land at (0, 0), (0, 4) and (5, 4), which makes a
    // page of 9x7.
    for (const int index : order) {
        const AtlasPacker::Size cell = cells[index];
        if (cell.width > pageWidth || cell.height > maxPageHeight) continue;
        if (page < 0) openPage();
        // The width test comes before the height test because starting a new row raises shelfY,
        // which the height test reads.
        if (x + cell.width > pageWidth) {
            shelfY += shelfHeight;
            x = shelfHeight = 0;
        }
        if (shelfY + cell.height > maxPageHeight) openPage();
        result.placements[index] = {page, x, shelfY};
        x += cell.width;
        shelfHeight = std::max(shelfHeight, cell.height);
        auto& size = result.pages[page];
        // Records the extent in use, which may be narrower than the width tried.
        size.width = std::max(size.width, x);
        size.height = std::max(size.height, shelfY + shelfHeight);
    }
    return result;
}

}  // namespace

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Size>& sizes, int maxPageSize, int padding)
{
    std::vector<Size> cells;
    cells.reserve(sizes.size());
    for (const Size size : sizes)
        cells.push_back({size.width + 2 * padding, size.height + 2 * padding});
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal heights go widest first and equal cells keep their input order, so the same input
    // packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return cells[a].height != cells[b].height ? cells[a].height > cells[b].height : cells[a].width > cells[b].width;
    });

    // Cells too large for a page are left out, or they would start the search beyond the limit.
    int widest = 0;
    for (const Size cell : cells)
        if (cell.width <= maxPageSize && cell.height <= maxPageSize) widest = std::max(widest, cell.width);

    // One page if any width allows it: try them all and keep the smallest area, the squarer page on a tie.
    Shelves best;
    long long bestArea = std::numeric_limits<long long>::max();
    int bestSkew = 0;
    for (int width = widest; width > 0 && width <= maxPageSize; ++width) {
        Shelves tried = PlaceOnShelves(cells, order, width, maxPageSize);
        if (tried.pages.size() != 1) continue;
        const Size page = tried.pages.front();
        const long long area = static_cast<long long>(page.width) * page.height;
        const int skew = std::abs(page.width - page.height);
        // At an area of 64, 8x8 with skew 0 beats 16x4 with skew 12.
        if (area < bestArea || (area == bestArea && skew < bestSkew)) {
            bestArea = area;
            bestSkew = skew;
            best = std::move(tried);
        }
    }
    // Also runs when no cell fits at all, and then gives an unplaced entry per input and no pages.
    if (best.pages.empty()) best = PlaceOnShelves(cells, order, maxPageSize, maxPageSize);

    Result result{std::move(best.placements), std::move(best.pages)};
    for (Placement& placement : result.placements) {
        if (placement.page < 0) continue;
        // Moves from the cell's corner to the rectangle's: a cell at 20 with padding 2 gives 22.
        placement.x += padding;
        placement.y += padding;
    }
    return result;
}

}  // namespace engine
