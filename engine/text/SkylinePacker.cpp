/*
 * Tracks only the upper outline of what has been placed, as segments ordered left to right that
 * together span the full width. An insertion tries the left edge of each segment, takes the spot
 * where the rectangle's top ends lowest, then raises the outline there. Gaps closed in beneath the
 * outline are not used again until a reset, which forgets all placements at once.
 */
#include "engine/text/SkylinePacker.h"

#include <algorithm>
#include <limits>

namespace engine::text {

SkylinePacker::SkylinePacker(int width, int height) : width(width), height(height) { Reset(); }

void SkylinePacker::Reset() { skyline.assign(1, Segment{0, 0, width}); }

std::optional<PackedSpot> SkylinePacker::Insert(int rectWidth, int rectHeight)
{
    if (rectWidth <= 0 || rectHeight <= 0 || rectWidth > width || rectHeight > height) return std::nullopt;
    std::size_t best = skyline.size();
    int bestTop = std::numeric_limits<int>::max();
    int bestY = 0;
    int bestSegmentWidth = std::numeric_limits<int>::max();
    for (std::size_t s = 0; s < skyline.size(); ++s) {
        const std::optional<int> y = FitAt(s, rectWidth, rectHeight);
        if (!y) continue;
        const int top = *y + rectHeight;
        // On equal tops the narrower segment wins, which keeps wide stretches free for wide
        // rectangles. On a full tie the leftmost stays.
        if (top < bestTop || (top == bestTop && skyline[s].width < bestSegmentWidth)) {
            best = s;
            bestTop = top;
            bestY = *y;
            bestSegmentWidth = skyline[s].width;
        }
    }
    if (best == skyline.size()) return std::nullopt;
    const int x = skyline[best].x;
    Place(best, x, bestY, rectWidth, rectHeight);
    return PackedSpot{x, bestY};
}

// The row a rectangle would sit on if its left edge were at this segment, if it fits there at all.
std::optional<int> SkylinePacker::FitAt(std::size_t segment, int rectWidth, int rectHeight) const
{
    const int x = skyline[segment].x;
    if (x + rectWidth > width) return std::nullopt;
    int y = 0;
    int remaining = rectWidth;
    // No index check is needed: the segments reach exactly to the full width, and the test above
    // keeps the right edge within it, so the remaining width runs out first.
    for (std::size_t s = segment; remaining > 0; ++s) {
        // The rectangle rests on the highest segment beneath it: over rows 0 and 12 it sits at 12.
        y = std::max(y, skyline[s].y);
        if (y + rectHeight > height) return std::nullopt;
        remaining -= skyline[s].width;
    }
    return y;
}

void SkylinePacker::Place(std::size_t segment, int x, int y, int rectWidth, int rectHeight)
{
    // The outline overlaps itself until the loop below trims it: {0, 0, 100} with a 30 by 10
    // rectangle becomes {0, 10, 30} and {30, 0, 70}.
    skyline.insert(skyline.begin() + static_cast<std::ptrdiff_t>(segment), Segment{x, y + rectHeight, rectWidth});
    const int right = x + rectWidth;
    // Segments now under the new one shrink from the left or disappear.
    std::size_t next = segment + 1;
    while (next < skyline.size() && skyline[next].x < right) {
        const int shrink = right - skyline[next].x;
        if (shrink >= skyline[next].width) {
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(next));
            continue;
        }
        skyline[next].x += shrink;
        skyline[next].width -= shrink;
        break;
    }
    // Neighbours at the same height become one segment.
    for (std::size_t s = 0; s + 1 < skyline.size();) {
        // After a merge the index stays put, so a third segment at the same height is absorbed
        // too.
        if (skyline[s].y == skyline[s + 1].y) {
            skyline[s].width += skyline[s + 1].width;
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(s + 1));
        } else {
            ++s;
        }
    }
}

}  // namespace engine::text
