#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine::text {

/// Vertical metrics in ems: multiply by the font size. The descender is negative, below the baseline.
struct FaceMetrics
{
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.0f;
};

/// An alpha-8 glyph image, rows top to bottom; bearingY is how far its top row sits above the baseline.
struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    std::vector<std::uint8_t> pixels;
};

/// One face of a font file: its FreeType face for rasterising and its HarfBuzz font for shaping (at a scale of
/// units per em, so shaped advances do not depend on the size drawn). Owned by the FontLibrary that loaded it.
class FontFace
{
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Null, with an error line, when the file does not load.
    static std::unique_ptr<FontFace> Load(FT_LibraryRec_* library, const std::filesystem::path& file, int index);

    /// Unique across every library, so one atlas can hold glyphs of faces from several.
    int GetId() const { return id; }
    const std::string& GetFamilyName() const { return familyName; }
    const std::filesystem::path& GetFile() const { return file; }
    int GetIndex() const { return index; }
    bool IsBold() const { return bold; }
    bool IsItalic() const { return italic; }
    const FaceMetrics& GetMetrics() const { return metrics; }
    float GetUnitsPerEm() const { return unitsPerEm; }
    hb_font_t* GetShapingFont() const { return shapingFont; }

    /// 0 when the face has no glyph for the character.
    std::uint32_t GetGlyphIndex(char32_t character) const;
    bool HasGlyph(char32_t character) const { return GetGlyphIndex(character) != 0; }

    /// Renders one glyph at a pixel size; synthetic bold thickens the outline for faces without a bold cut.
    /// Not const: the FreeType face keeps the size last set on it.
    std::optional<GlyphBitmap> Rasterise(std::uint32_t glyph, int pixelSize, bool syntheticBold);
    /// How much synthetic bold widens each advance, in ems.
    static constexpr float SyntheticBoldAdvance = 1.0f / 24.0f;

private:
    FontFace() = default;

    int id = 0;
    std::filesystem::path file;
    int index = 0;
    std::string familyName;
    bool bold = false;
    bool italic = false;
    FaceMetrics metrics;
    float unitsPerEm = 1000.0f;
    FT_FaceRec_* ftFace = nullptr;
    hb_font_t* shapingFont = nullptr;
    int currentPixelSize = 0;
};

}  // namespace engine::text
