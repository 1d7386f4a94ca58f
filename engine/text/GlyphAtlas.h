#pragma once
#include "engine/text/SkylinePacker.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::text {

class FontFace;
struct GlyphBitmap;

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// One alpha-8 page, rows top to bottom. A renderer keeps its texture in step by comparing version and uploading
/// the dirty rectangle (TakeDirtyRect); the first byte of pixels is at UV (0, 0) and v grows with the row.
struct AtlasPage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
    std::optional<PixelRect> dirty;
};

/// Where a glyph image sits. page is -1 for glyphs that draw nothing (spaces, a glyph too big for a page).
struct AtlasGlyph
{
    int page = -1;
    PixelRect rect;
    int bearingX = 0;  // pixels from the pen to the image's left edge
    int bearingY = 0;  // pixels from the baseline up to the image's top row
};

/// Glyph images packed into pages on demand, once per face, glyph, pixel size and synthetic bold. Knows no
/// texture type: the renderer reads the pages. Pages are added when one is full; Clear starts over.
class GlyphAtlas
{
public:
    static constexpr int MaxPixelSize = 512;

    explicit GlyphAtlas(int pageSize = 1024, int padding = 1);

    /// Rasterises the glyph the first time it is asked for. The reference stays valid until Clear.
    const AtlasGlyph& GetGlyph(FontFace& face, std::uint32_t glyph, int pixelSize, bool syntheticBold);

    int GetPageCount() const { return static_cast<int>(pages.size()); }
    const AtlasPage& GetPage(int page) const { return pages.at(static_cast<std::size_t>(page)); }
    /// Rises with every change to any page.
    std::uint64_t GetVersion() const { return version; }
    /// Rises with every Clear: quads built before it point at glyphs that are gone.
    std::uint64_t GetGeneration() const { return generation; }
    /// The area changed since the last call (nothing when the page is clean), and the page counts as clean again.
    std::optional<PixelRect> TakeDirtyRect(int page);

    /// Forgets every glyph and page, for when the pages have filled up with sizes no longer shown.
    void Clear();

private:
    AtlasGlyph Pack(const GlyphBitmap& bitmap);
    void AddPage();
    void MarkDirty(int page, const PixelRect& rect);

    int pageSize;
    int padding;
    std::vector<AtlasPage> pages;
    std::vector<SkylinePacker> packers;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    std::uint64_t version = 0;
    std::uint64_t generation = 0;
};

}  // namespace engine::text
