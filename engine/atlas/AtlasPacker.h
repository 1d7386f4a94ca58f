#pragma once
#include <vector>

namespace engine {

/// Places rectangles on as few texture pages as it can, each page no larger than `maxPageSize` on a side. One page is
/// sized to the smallest area that holds everything; when nothing fits on one, pages of the full size are filled in
/// turn. Positions are in pixels from the page's corner; every rectangle keeps `padding` pixels free on each side
/// (the atlas builder extrudes the sprite's edge into them, so filtering never samples a neighbour).
class AtlasPacker
{
public:
    struct Size
    {
        int width = 0;
        int height = 0;
    };

    struct Placement
    {
        int page = -1;  // -1: larger than a page with its padding, so not placed
        int x = 0;      // the rectangle itself, padding excluded
        int y = 0;
    };

    struct Result
    {
        std::vector<Placement> placements;  // one per input size, in input order
        std::vector<Size> pages;
    };

    [[nodiscard]] static Result Pack(const std::vector<Size>& sizes, int maxPageSize, int padding);
};

}  // namespace engine
