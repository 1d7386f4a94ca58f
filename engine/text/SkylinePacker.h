#pragma once
#include <optional>
#include <vector>

namespace engine::text {

struct PackedSpot
{
    int x = 0;
    int y = 0;
};

/// Packs rectangles into a fixed area, bottom-left first along a skyline: glyphs of similar height fill rows
/// without a tree of free rectangles.
class SkylinePacker
{
public:
    SkylinePacker(int width, int height);

    /// Where a rectangle of this size goes, or nothing when it no longer fits.
    std::optional<PackedSpot> Insert(int width, int height);
    void Reset();

private:
    struct Segment
    {
        int x = 0;
        int y = 0;  // the lowest free row above this stretch
        int width = 0;
    };

    std::optional<int> FitAt(std::size_t segment, int width, int height) const;
    void Place(std::size_t segment, int x, int y, int width, int height);

    int width;
    int height;
    std::vector<Segment> skyline;
};

}  // namespace engine::text
