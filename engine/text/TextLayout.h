#pragma once
#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"
#include "engine/text/TextTypes.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

class Font;
class FontLibrary;
class GlyphAtlas;

/// How a UI text is laid out, with the defaults of a new text field.
struct TextSettings
{
    const Font* font = nullptr;  // null: the library's default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Use the largest size in [min, max] at which every line fits the rect and no word is split; sizes set by
    /// <size> tags stay as written.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// Vertex colour; a colour tag replaces its red, green and blue, and its alpha is multiplied by this alpha so
    /// that fading the text fades tagged words too.
    Color32 color;
    TextRect rect;
    /// Atlas pixels per layout unit (the canvas scale), so glyphs are rasterised at the size they are shown.
    float pixelsPerUnit = 1.0f;
};

struct TextVertex
{
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color32 color;
};

/// One glyph's quad: top-left, top-right, bottom-right, bottom-left, in the rect's space (y up).
struct GlyphQuad
{
    std::array<TextVertex, 4> vertices;
    int page = 0;                 // atlas page
    std::uint32_t charIndex = 0;  // in the text with its tags removed
};

/// A laid-out line: characters [start, end) of the tag-free text, trailing spaces left out.
struct TextLine
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    float x = 0.0f;  // left edge after alignment
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;  // the line's height before line spacing
    float width = 0.0f;
};

struct TextMesh
{
    std::vector<GlyphQuad> quads;       // per line in visual order
    std::vector<TextLine> lines;        // the lines shown
    int fontSize = 0;                   // the size used, which best fit may have chosen
    bool truncated = false;             // lines were left out because the rect is too short
    bool wordSplit = false;             // a word wider than the rect was broken inside, in a line shown
    float width = 0.0f;                 // of the widest line shown
    float height = 0.0f;                // of the lines shown
    std::uint64_t atlasGeneration = 0;  // rebuild when the atlas's generation moves past this
};

/// Lays out UI texts: rich-text tags, shaping with font fallback, bidi order per line, wrapping at spaces and
/// between Chinese, Japanese and Korean characters, alignment, best fit, truncation, and quads into the atlas.
/// The last text's shaping is kept, so asking for preferred sizes and then building costs one shaping.
class TextLayout
{
public:
    TextLayout(FontLibrary& library, GlyphAtlas& atlas);

    TextMesh Build(std::string_view text, const TextSettings& settings);
    /// Width of the longest line at the font size, without wrapping.
    float GetPreferredWidth(std::string_view text, const TextSettings& settings);
    /// Height of every line at the font size, wrapped to the rect's width when wrapping is on.
    float GetPreferredHeight(std::string_view text, const TextSettings& settings);

private:
    struct Line
    {
        std::uint32_t paragraph = 0;
        std::uint32_t start = 0;
        std::uint32_t contentEnd = 0;  // past the last character that is not a trailing space
        float width = 0.0f;
        float size = 0.0f;    // the largest font size on the line
        bool forced = false;  // broken inside a word because the word alone is wider than the rect
    };

    struct Block
    {
        std::vector<Line> lines;
        float widest = 0.0f;
        bool forced = false;
    };

    struct Piece
    {
        const ShapedRun* run = nullptr;
        std::uint32_t start = 0;
        std::uint32_t end = 0;
    };

    void Prepare(std::string_view text, const TextSettings& settings);
    float SizeOf(std::uint32_t character, int baseSize) const;
    bool CanBreakBefore(std::uint32_t character) const;
    Block BreakLines(int baseSize, float maxWidth) const;
    void BreakParagraph(std::uint32_t paragraph, int baseSize, float maxWidth, Block& block) const;
    float LineHeight(const Line& line) const;
    float BlockHeight(const Block& block, std::size_t lineCount, float lineSpacing) const;
    bool Fits(const Block& block, const TextSettings& settings) const;
    int PickFontSize(const TextSettings& settings) const;
    void OrderPieces(const Line& line);
    void EmitLine(const Line& line, float x, float baseline, int baseSize, const TextSettings& settings,
                  TextMesh& mesh);

    FontLibrary& library;
    GlyphAtlas& atlas;
    TextShaper shaper;
    const Font* font = nullptr;
    StyledText styled;
    ShapedText shaped;
    std::string preparedText;
    const Font* preparedFont = nullptr;
    bool preparedRichText = false;
    FontStyle preparedStyle = FontStyle::Normal;
    bool prepared = false;
    std::vector<Piece> pieces;
};

}  // namespace engine::text
