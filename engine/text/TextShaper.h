#pragma once
#include "engine/text/RichText.h"
#include "engine/text/TextTypes.h"

#include <cstdint>
#include <vector>

struct hb_buffer_t;

namespace engine::text {

class Font;
class FontFace;

/// One shaped glyph. Lengths are in ems: multiply by the font size of its character.
struct ShapedGlyph
{
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // index of the first character it draws
    float advance = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

/// Characters [start, end) of one direction, script and face; its glyphs are in visual order (right-to-left
/// runs come out of the shaper reversed).
struct ShapedRun
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t glyphBegin = 0;
    std::uint32_t glyphEnd = 0;
    std::uint8_t level = 0;  // bidi embedding level: odd is right to left
    FontFace* face = nullptr;
};

struct ShapedChar
{
    float advance = 0.0f;        // ems: the advances of the glyphs of the cluster it starts
    bool clusterStart = true;    // false inside a cluster (a ligature, a mark on its base): never break there
    FontFace* face = nullptr;    // null for control characters, which draw nothing
    bool syntheticBold = false;  // the face lacks the bold cut: thicken when rasterising
    bool syntheticItalic = false;
};

/// Text between hard line breaks, with its runs in logical order.
struct ShapedParagraph
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint8_t baseLevel = 0;
    std::uint32_t runBegin = 0;
    std::uint32_t runEnd = 0;
};

struct ShapedText
{
    std::vector<ShapedChar> chars;
    std::vector<std::uint8_t> levels;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
    std::vector<ShapedParagraph> paragraphs;
};

/// Splits a styled text into paragraphs at '\n', resolves each paragraph's bidi levels (base direction from its
/// first strong character), picks a face per character through the font's fallback chain, and shapes each run.
/// Shaping is size independent, so one result serves every size that best fit tries.
class TextShaper
{
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedText Shape(const StyledText& text, const Font& font, FontStyle baseStyle = FontStyle::Normal);

private:
    void ResolveLevels(ShapedParagraph& paragraph, ShapedText& out);
    void ChooseFaces(const StyledText& text, const Font& font, FontStyle baseStyle, const ShapedParagraph& paragraph,
                     ShapedText& out);
    void ShapeRuns(ShapedParagraph& paragraph, ShapedText& out);
    void ShapeRun(const ShapedParagraph& paragraph, ShapedRun& run, ShapedText& out);

    hb_buffer_t* buffer = nullptr;
    std::vector<std::uint32_t> shapingText;  // the characters as shaped: tabs and controls read as spaces
    std::vector<std::uint32_t> scripts;
    std::vector<std::uint32_t> bidiTypes;
    std::vector<std::uint32_t> bracketTypes;
    std::vector<std::int8_t> bidiLevels;
};

}  // namespace engine::text
