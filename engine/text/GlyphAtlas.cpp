/*
 * Rasterises glyphs on first request and packs their images into fixed-size pages. GetGlyph looks
 * up a key, and on a miss it has the face render the glyph, lets Pack copy it into the last page,
 * and caches the placement. Each page change goes through MarkDirty, which raises the versions and
 * grows the area a renderer later collects with TakeDirtyRect.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::text {
namespace {

std::uint64_t GlyphKey(const FontFace& face, std::uint32_t glyph, int pixelSize, bool syntheticBold)
{
    // From the top: 16 bits of face id, 24 bits of glyph index, then the pixel size from bit 1 and
    // synthetic bold in bit 0. Sizes are at most 512, so they need 10 bits and stay clear of the
    // glyph's.
    return (static_cast<std::uint64_t>(face.GetId() & 0xFFFF) << 48) |
           (static_cast<std::uint64_t>(glyph & 0xFFFFFF) << 24) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 1) | (syntheticBold ? 1u : 0u);
}

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int padding) : pageSize(std::max(pageSize, 16)), padding(std::max(padding, 0)) {}

const AtlasGlyph& GlyphAtlas::GetGlyph(FontFace& face, std::uint32_t glyph, int pixelSize, bool syntheticBold)
{
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    const std::uint64_t key = GlyphKey(face, glyph, pixelSize, syntheticBold);
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    AtlasGlyph placed;
    if (const std::optional<GlyphBitmap> bitmap = face.Rasterise(glyph, pixelSize, syntheticBold)) {
        placed = Pack(*bitmap);
        if (placed.page < 0 && bitmap->width > 0 && bitmap->height > 0)
            Log::Error("Glyph " + std::to_string(glyph) + " of '" + face.GetFamilyName() + "' at " +
                       std::to_string(pixelSize) + " px is larger than an atlas page of " + std::to_string(pageSize) +
                       " px; it is not drawn.");
    }
    // Failed, empty and oversized glyphs are cached too, with page -1, so they are neither
    // rendered nor logged again.
    return glyphs.emplace(key, placed).first->second;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap)
{
    AtlasGlyph placed;
    placed.bearingX = bitmap.bearingX;
    placed.bearingY = bitmap.bearingY;
    if (bitmap.width <= 0 || bitmap.height <= 0) return placed;

    std::optional<PackedSpot> spot;
    // Only the newest page is tried; gaps left in earlier pages are not filled. Padding is
    // reserved to the right and below, and those pixels stay zero.
    if (!packers.empty()) spot = packers.back().Insert(bitmap.width + padding, bitmap.height + padding);
    if (!spot) {
        // Checked before AddPage so that an oversized glyph does not leave an empty page behind.
        // With the default page of 1024 and padding of 1, an image may be at most 1023 pixels on a
        // side.
        if (bitmap.width + padding > pageSize || bitmap.height + padding > pageSize) return placed;
        AddPage();
        spot = packers.back().Insert(bitmap.width + padding, bitmap.height + padding);
        if (!spot) return placed;
    }
    const int pageIndex = GetPageCount() - 1;
    AtlasPage& page = pages.back();
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(page.pixels.data() + static_cast<std::size_t>(spot->y + row) * page.width + spot->x,
                    bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.width, bitmap.width);
    placed.page = pageIndex;
    placed.rect = {spot->x, spot->y, bitmap.width, bitmap.height};
    MarkDirty(pageIndex, placed.rect);
    return placed;
}

void GlyphAtlas::AddPage()
{
    AtlasPage page;
    page.width = pageSize;
    page.height = pageSize;
    page.pixels.assign(static_cast<std::size_t>(pageSize) * pageSize, 0);
    pages.push_back(std::move(page));
    packers.emplace_back(pageSize, pageSize);
    // The whole page is dirty at first, so a renderer also uploads the zeros around the glyphs.
    MarkDirty(GetPageCount() - 1, {0, 0, pageSize, pageSize});
}

void GlyphAtlas::MarkDirty(int page, const PixelRect& rect)
{
    AtlasPage& target = pages[static_cast<std::size_t>(page)];
    // Two changes merge into their bounding box: {0, 0, 10, 10} and {20, 5, 4, 4} give {0, 0, 24,
    // 10}.
    target.dirty = target.dirty ? Union(*target.dirty, rect) : rect;
    ++target.version;
    ++version;
}

std::optional<PixelRect> GlyphAtlas::TakeDirtyRect(int page)
{
    if (page < 0 || page >= GetPageCount()) return std::nullopt;
    return std::exchange(pages[static_cast<std::size_t>(page)].dirty, std::nullopt);
}

void GlyphAtlas::Clear()
{
    glyphs.clear();
    pages.clear();
    packers.clear();
    // The counters rise instead of restarting, so a reader comparing with an older value notices
    // the change.
    ++generation;
    ++version;
}

}  // namespace engine::text
