/*
 * Opens one face of a font file in two libraries at once and turns its glyphs into alpha images.
 * Load builds the FreeType face first, rejects fonts without outlines, then adds the HarfBuzz font
 * and copies names, style flags and metrics. Characters become glyph indices through HarfBuzz, and
 * Rasterise hands those indices to FreeType, which works because both read the same face of the
 * same file.
 */
#include "engine/text/FontFace.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine::text {
namespace {

// Both libraries map the file; HarfBuzz reads the layout tables, FreeType the outlines.
hb_font_t* CreateShapingFont(const std::filesystem::path& file, int index)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return nullptr;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // The face holds its own reference to the blob, and the font below holds one to the face, so
    // dropping the local references leaves the font as sole owner and one hb_font_destroy frees
    // all three.
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    hb_ot_font_set_funcs(font);
    return font;
}

}  // namespace

FontFace::~FontFace()
{
    if (shapingFont) hb_font_destroy(shapingFont);
    if (ftFace) FT_Done_Face(ftFace);
}

std::unique_ptr<FontFace> FontFace::Load(FT_LibraryRec_* library, const std::filesystem::path& file, int index)
{
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &ftFace) != 0) {
        Log::Error("Font file '" + file.string() + "' (face " + std::to_string(index) +
                   ") does not load; its texts fall back to the next font.");
        return nullptr;
    }
    // The object takes the FreeType face before the checks below, so each early return releases it
    // through the destructor.
    std::unique_ptr<FontFace> face(new FontFace());
    face->ftFace = ftFace;
    // Also keeps the divisions by units_per_EM below from dividing by zero.
    if (!FT_IS_SCALABLE(ftFace) || ftFace->units_per_EM == 0) {
        Log::Error("Font file '" + file.string() + "' has no outlines; only scalable fonts are used.");
        return nullptr;
    }
    face->shapingFont = CreateShapingFont(file, index);
    if (!face->shapingFont) {
        Log::Error("Font file '" + file.string() + "' cannot be read for shaping; its texts fall back.");
        return nullptr;
    }
    static std::atomic<int> nextId = 1;
    // Taken only once loading has succeeded, so a loaded face never has id 0.
    face->id = nextId++;
    face->file = file;
    face->index = index;
    face->familyName = ftFace->family_name ? ftFace->family_name : file.stem().string();
    face->bold = (ftFace->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic = (ftFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->unitsPerEm = static_cast<float>(ftFace->units_per_EM);
    // Font units become ems: an ascender of 1536 at 2048 units per em gives 0.75.
    face->metrics.ascender = static_cast<float>(ftFace->ascender) / face->unitsPerEm;
    face->metrics.descender = static_cast<float>(ftFace->descender) / face->unitsPerEm;
    face->metrics.lineHeight = static_cast<float>(ftFace->height) / face->unitsPerEm;
    if (face->metrics.lineHeight <= 0.0f) face->metrics.lineHeight = face->metrics.ascender - face->metrics.descender;
    return face;
}

std::uint32_t FontFace::GetGlyphIndex(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(shapingFont, character, &glyph)) return 0;
    return glyph;
}

std::optional<GlyphBitmap> FontFace::Rasterise(std::uint32_t glyph, int pixelSize, bool syntheticBold)
{
    if (pixelSize != currentPixelSize) {
        if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) return std::nullopt;
        // Recorded only after FreeType accepts the size, so a refused size is tried again on the
        // next call.
        currentPixelSize = pixelSize;
    }
    if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
    FT_GlyphSlot slot = ftFace->glyph;
    if (syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Outline coordinates are in 1/64 pixel: at 48 px the strength is 48 * 64 / 24 = 128,
        // which is 2 pixels.
        const auto strength = static_cast<FT_Pos>(pixelSize * 64.0f * SyntheticBoldAdvance);
        FT_Outline_Embolden(&slot->outline, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;

    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap result;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.bearingX = slot->bitmap_left;
    result.bearingY = slot->bitmap_top;
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int row = 0; row < result.height; ++row) {
        // A negative pitch means FreeType stored the rows bottom up.
        const int sourceRow = bitmap.pitch >= 0 ? row : result.height - 1 - row;
        // Rows are copied one by one because the pitch may be larger than the width, while the
        // result is tightly packed. The copy is needed as the next glyph loaded overwrites the
        // slot.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
        std::memcpy(result.pixels.data() + static_cast<std::size_t>(row) * result.width, source, result.width);
    }
    return result;
}

}  // namespace engine::text
