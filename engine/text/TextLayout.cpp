/*
 * Turns a tagged string into positioned glyph quads. The text is parsed and shaped first, with
 * advances per unit of font size, so trying another size or width only repeats the line breaking.
 * Building then picks a size, breaks lines, drops those that do not fit the height, aligns the
 * rest and emits each line's glyphs in visual order with images from the atlas. The prepared text
 * and the font are members that the later steps read, so preparation comes first in each public
 * call and calls on one object must not overlap.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::text {
namespace {

// Slack for comparing summed float advances with rect sizes, so rounding error alone does not wrap
// or drop a line that fits exactly.
constexpr float Epsilon = 0.001f;
constexpr float SyntheticItalicSlant = 0.2f;  // about 11 degrees
constexpr int MaxFontSize = 1000;

bool IsBreakSpace(char32_t c)
{
    // The figure space 0x2007 is left out because it must not break; the no-break spaces 0xA0 and
    // 0x202F are absent for the same reason. The zero-width space 0x200B is in, as it exists to
    // allow a break.
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || c == 0x205F || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

// Chinese, Japanese and Korean text may break between any two characters.
bool IsCjk(char32_t c)
{
    // The ranges include CJK punctuation and full-width forms, so a match alone does not permit a
    // break; the two lists below can veto it.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t c)
{
    constexpr std::u32string_view closing =
        U")]},.:;!?%、。，．：；？！）］｝」』】〕〉》〗〙〛ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…";
    return closing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c)
{
    constexpr std::u32string_view opening = U"([{（［｛「『【〔〈《〖〘〚";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Rounds to a whole atlas pixel, in layout units: at 2 pixels per unit, 10.3 becomes 10.5. The
// scale must not be zero, so callers replace a non-positive one with 1.
float Snap(float value, float pixelsPerUnit) { return std::round(value * pixelsPerUnit) / pixelsPerUnit; }

// Share of the leftover width that goes to the left of a line. The leftover is negative for a line
// wider than the rect, so a centred one sticks out equally on both sides.
float HorizontalFactor(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalFactor(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

Color32 VertexColor(const TextStyle& style, Color32 base)
{
    if (!style.color) return base;
    Color32 color = *style.color;
    // The alphas multiply as fractions of 255: 128 with 128 gives (16384 + 127) / 255 = 64, and a
    // base alpha of 255 leaves the tag's alpha as it is.
    color.a = static_cast<std::uint8_t>((color.a * base.a + 127) / 255);
    return color;
}

}  // namespace

TextLayout::TextLayout(FontLibrary& library, GlyphAtlas& atlas) : library(library), atlas(atlas) {}

TextMesh TextLayout::Build(std::string_view text, const TextSettings& settings)
{
    Prepare(text, settings);
    TextMesh mesh;
    // Read before any glyph is fetched, so if fetching moves the atlas to a new generation, this
    // mesh carries the older number and counts as out of date.
    mesh.atlasGeneration = atlas.GetGeneration();
    mesh.fontSize = PickFontSize(settings);
    if (styled.characters.empty()) return mesh;

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // With an infinite width no line is ever too long, so only paragraph ends separate lines.
    const Block block = BreakLines(mesh.fontSize, wrap ? settings.rect.width : std::numeric_limits<float>::infinity());
    std::size_t shown = block.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Only whole lines are shown; a rect shorter than the first line shows nothing.
        while (shown > 0 && BlockHeight(block, shown, settings.lineSpacing) > settings.rect.height + Epsilon)
            --shown;
        mesh.truncated = shown < block.lines.size();
    }
    mesh.height = BlockHeight(block, shown, settings.lineSpacing);

    const float ppu = settings.pixelsPerUnit > 0.0f ? settings.pixelsPerUnit : 1.0f;
    const TextRect& rect = settings.rect;
    // y points up, so the block starts at the rect's upper edge and moves down by its share of the
    // free height: a block of 40 centred in a rect of 100 at y 0 starts at 100 - 60 * 0.5 = 70.
    float top = rect.y + rect.height - (rect.height - mesh.height) * VerticalFactor(settings.alignment);
    // One face's metrics place every line, so a glyph from a fallback face does not shift the
    // baseline or the line distance.
    const FaceMetrics metrics = font->GetPrimaryFace() ? font->GetPrimaryFace()->GetMetrics() : FaceMetrics{};
    for (std::size_t l = 0; l < shown; ++l) {
        const Line& line = block.lines[l];
        TextLine out;
        out.start = line.start;
        out.end = line.contentEnd;
        out.width = line.width;
        out.height = LineHeight(line);
        out.x = Snap(rect.x + (rect.width - line.width) * HorizontalFactor(settings.alignment), ppu);
        out.top = top;
        // Only the baseline is rounded; top keeps its exact value, so rounding errors do not add
        // up from line to line.
        out.baseline = Snap(top - line.size * metrics.ascender, ppu);
        EmitLine(line, out.x, out.baseline, mesh.fontSize, settings, mesh);
        mesh.lines.push_back(out);
        mesh.wordSplit = mesh.wordSplit || line.forced;
        mesh.width = std::max(mesh.width, line.width);
        top -= out.height * settings.lineSpacing;
    }
    return mesh;
}

float TextLayout::GetPreferredWidth(std::string_view text, const TextSettings& settings)
{
    Prepare(text, settings);
    if (styled.characters.empty()) return 0.0f;
    // Best fit plays no part here: the width is measured at the set size, clamped to the allowed
    // range.
    return BreakLines(std::clamp(settings.fontSize, 1, MaxFontSize), std::numeric_limits<float>::infinity()).widest;
}

float TextLayout::GetPreferredHeight(std::string_view text, const TextSettings& settings)
{
    Prepare(text, settings);
    if (styled.characters.empty()) return 0.0f;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const Block block = BreakLines(std::clamp(settings.fontSize, 1, MaxFontSize),
                                   wrap ? settings.rect.width : std::numeric_limits<float>::infinity());
    return BlockHeight(block, block.lines.size(), settings.lineSpacing);
}

void TextLayout::Prepare(std::string_view text, const TextSettings& settings)
{
    font = settings.font ? settings.font : &library.GetDefaultFont();
    // Size, colour, rect and alignment are not compared because parsing and shaping do not receive
    // them. Any new setting that is passed to either must join this test and the copies below, or
    // old results would be reused.
    if (prepared && preparedText == text && preparedFont == font && preparedRichText == settings.richText &&
        preparedStyle == settings.fontStyle)
        return;
    styled = RichText::Parse(text, settings.richText);
    shaped = shaper.Shape(styled, *font, settings.fontStyle);
    preparedText.assign(text);
    preparedFont = font;
    preparedRichText = settings.richText;
    preparedStyle = settings.fontStyle;
    prepared = true;
}

float TextLayout::SizeOf(std::uint32_t character, int baseSize) const
{
    const int tagged = styled.styles[styled.styleIndex[character]].size;
    // A size of 0 means no size tag. A tagged size ignores the base size but has the same upper
    // limit, so a tag of 2000 gives 1000.
    return static_cast<float>(tagged > 0 ? std::min(tagged, MaxFontSize) : baseSize);
}

// Reads the character before, so the index must be at least 1; the caller ensures this by asking
// only past the line's start.
bool TextLayout::CanBreakBefore(std::uint32_t character) const
{
    // Characters of one cluster share their glyphs, so a break between them could not be drawn.
    if (!shaped.chars[character].clusterStart) return false;
    const char32_t previous = styled.characters[character - 1];
    const char32_t current = styled.characters[character];
    if (IsBreakSpace(current)) return false;  // spaces hang at the end of the line
    // Comes before the punctuation rules, so after a space even a closing bracket may start a
    // line.
    if (IsBreakSpace(previous)) return true;
    // One CJK neighbour is enough: a Latin letter followed by an ideograph may break, an ideograph
    // followed by a full stop may not.
    return (IsCjk(previous) || IsCjk(current)) && !NoBreakBefore(current) && !NoBreakAfter(previous);
}

TextLayout::Block TextLayout::BreakLines(int baseSize, float maxWidth) const
{
    Block block;
    for (std::uint32_t p = 0; p < shaped.paragraphs.size(); ++p)
        BreakParagraph(p, baseSize, maxWidth, block);
    // Sizes are taken in a second pass because a line's content end is known only once it has been
    // broken. Trailing spaces lie past that end, so a large size tag on them does not make the
    // line taller.
    for (Line& line : block.lines) {
        line.size = 0.0f;
        for (std::uint32_t c = line.start; c < line.contentEnd; ++c)
            if (!IsControl(styled.characters[c])) line.size = std::max(line.size, SizeOf(c, baseSize));
        // A line without visible content, such as a blank one, still takes up the height of the
        // base size.
        if (line.size == 0.0f) line.size = static_cast<float>(baseSize);
        block.widest = std::max(block.widest, line.width);
        block.forced = block.forced || line.forced;
    }
    return block;
}

// Greedy: a line takes characters until the next one would pass maxWidth, then ends at the last break
// opportunity, or inside the word when the word alone is too wide.
void TextLayout::BreakParagraph(std::uint32_t paragraph, int baseSize, float maxWidth, Block& block) const
{
    const ShapedParagraph& para = shaped.paragraphs[paragraph];
    Line line{paragraph, para.start, para.start};
    // Distance from the line's start, spaces included; line.width follows it only up to the last
    // visible character.
    float x = 0.0f;
    std::uint32_t breakAt = para.start;  // start of the next line if the line ends at the last opportunity
    Line atBreak;                        // the line as it would be ended there
    float xAtBreak = 0.0f;

    for (std::uint32_t i = para.start; i < para.end; ++i) {
        const char32_t c = styled.characters[i];
        // Saves the line as it stands before this character, so ending it there later needs no
        // second measuring.
        if (i > line.start && CanBreakBefore(i)) {
            breakAt = i;
            atBreak = line;
            xAtBreak = x;
        }
        const float advance = shaped.chars[i].advance * SizeOf(i, baseSize);
        // Spaces advance the position but neither trigger a wrap nor extend the content, so those
        // at a line's end may pass the limit. If a visible character follows, its width takes them
        // in.
        if (IsBreakSpace(c) || IsControl(c)) {
            x += advance;
            continue;
        }
        // Loops because the part moved to the next line can still be too wide with this character
        // and need a cut inside the word. It ends once the character starts its line, so a single
        // cluster wider than the limit gets a line of its own.
        while (i > line.start && shaped.chars[i].clusterStart && x + advance > maxWidth + Epsilon) {
            if (breakAt > line.start) {
                block.lines.push_back(atBreak);
                // With a limit of 10 and characters 1 wide, "hello world" overflows at the d: the
                // first line ends with width 5, and the new one starts at the w with x = 10 - 6 =
                // 4.
                line = Line{paragraph, breakAt, i, x - xAtBreak};
                x -= xAtBreak;
            } else {
                // Marks the line that was cut, which makes best fit reject this size.
                line.forced = true;
                block.lines.push_back(line);
                line = Line{paragraph, i, i};
                x = 0.0f;
            }
        }
        x += advance;
        line.contentEnd = i + 1;
        line.width = x;
    }
    // Runs for an empty paragraph too, so blank lines keep their place.
    block.lines.push_back(line);
}

float TextLayout::LineHeight(const Line& line) const
{
    const FaceMetrics metrics = font->GetPrimaryFace() ? font->GetPrimaryFace()->GetMetrics() : FaceMetrics{};
    return line.size * metrics.lineHeight;
}

float TextLayout::BlockHeight(const Block& block, std::size_t lineCount, float lineSpacing) const
{
    if (lineCount == 0) return 0.0f;
    float height = 0.0f;
    for (std::size_t l = 0; l + 1 < lineCount; ++l)
        height += LineHeight(block.lines[l]) * lineSpacing;
    return height + LineHeight(block.lines[lineCount - 1]);
}

// Best fit wants every character shown and no word split.
bool TextLayout::Fits(const Block& block, const TextSettings& settings) const
{
    if (block.forced) return false;
    // Without wrapping the lines were broken with no width limit, so their width has to be tested
    // here.
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow && block.widest > settings.rect.width + Epsilon)
        return false;
    // The height counts whichever vertical overflow mode is set.
    return BlockHeight(block, block.lines.size(), settings.lineSpacing) <= settings.rect.height + Epsilon;
}

int TextLayout::PickFontSize(const TextSettings& settings) const
{
    if (!settings.resizeTextForBestFit || styled.characters.empty())
        return std::clamp(settings.fontSize, 1, MaxFontSize);
    const int minSize = std::clamp(settings.resizeTextMinSize, 1, MaxFontSize);
    // The lower bound wins when the two are swapped: a minimum of 30 with a maximum of 20 leaves
    // only 30.
    const int maxSize = std::clamp(settings.resizeTextMaxSize, minSize, MaxFontSize);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? settings.rect.width : std::numeric_limits<float>::infinity();
    // Fitting shrinks as the size grows, so the largest size that fits is found by halving.
    int low = minSize;
    int high = maxSize;
    while (low < high) {
        // Rounds up so that each step makes progress: for 10 and 11 the middle is 11, while
        // rounding down would give 10 and repeat forever whenever 10 fits.
        const int middle = low + (high - low + 1) / 2;
        if (Fits(BreakLines(middle, maxWidth), settings))
            low = middle;
        else
            high = middle - 1;
    }
    // The minimum itself is not tested; it is returned when nothing larger fits, even if the text
    // overflows at that size too.
    return low;
}

// Visual order of the line's runs: the bidi rule that reverses every stretch at or above each odd level.
void TextLayout::OrderPieces(const Line& line)
{
    pieces.clear();
    const ShapedParagraph& para = shaped.paragraphs[line.paragraph];
    std::uint8_t highest = 0;
    std::uint8_t lowestOdd = std::numeric_limits<std::uint8_t>::max();
    for (std::uint32_t r = para.runBegin; r < para.runEnd; ++r) {
        const ShapedRun& run = shaped.runs[r];
        // A run may span several lines, so it is clipped to this one. Clipping at the content end
        // also keeps trailing spaces from taking up room on the left of a right-to-left line.
        const std::uint32_t start = std::max(run.start, line.start);
        const std::uint32_t end = std::min(run.end, line.contentEnd);
        if (start >= end) continue;
        pieces.push_back({&run, start, end});
        highest = std::max(highest, run.level);
        if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // For runs A to E with levels 0 1 2 1 0, level 2 reverses C alone and level 1 reverses B C D,
    // giving A D C B E. Without an odd level lowestOdd stays at its maximum and purely
    // left-to-right lines are left alone. Only whole runs move; glyphs inside a run keep their
    // stored order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t p = 0; p < pieces.size();) {
            if (pieces[p].run->level < level) {
                ++p;
                continue;
            }
            std::size_t end = p;
            while (end < pieces.size() && pieces[end].run->level >= level)
                ++end;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(p),
                         pieces.begin() + static_cast<std::ptrdiff_t>(end));
            p = end;
        }
    }
}

void TextLayout::EmitLine(const Line& line, float x, float baseline, int baseSize, const TextSettings& settings,
                          TextMesh& mesh)
{
    OrderPieces(line);
    const float ppu = settings.pixelsPerUnit > 0.0f ? settings.pixelsPerUnit : 1.0f;
    float pen = x;
    for (const Piece& piece : pieces) {
        for (std::uint32_t g = piece.run->glyphBegin; g < piece.run->glyphEnd; ++g) {
            const ShapedGlyph& glyph = shaped.glyphs[g];
            // Glyphs of a run that continues on another line are skipped without moving the pen.
            if (glyph.cluster < piece.start || glyph.cluster >= piece.end) continue;
            // Size, slant, weight and colour all come from the cluster's own character, so
            // characters joined in one glyph share a single look.
            const ShapedChar& character = shaped.chars[glyph.cluster];
            const float size = SizeOf(glyph.cluster, baseSize);
            // Images exist only in whole pixel sizes: 14 units at 1.25 pixels per unit is 17.5,
            // rounded to 18 before the upper limit applies. unitsPerPixel then scales the image
            // back to the size the layout measured.
            const int pixelSize = std::clamp(static_cast<int>(std::lround(size * ppu)), 1, GlyphAtlas::MaxPixelSize);
            const AtlasGlyph& image = atlas.GetGlyph(*piece.run->face, glyph.glyph, pixelSize, character.syntheticBold);
            // A negative page means there is no image to draw; the pen still advances below.
            if (image.page >= 0) {
                const AtlasPage& page = atlas.GetPage(image.page);
                const float unitsPerPixel = size / static_cast<float>(pixelSize);
                // The glyph's origin is rounded but the pen is not, so the line keeps its measured
                // width.
                const float left = Snap(pen + glyph.offsetX * size, ppu) + image.bearingX * unitsPerPixel;
                const float top = baseline + glyph.offsetY * size + image.bearingY * unitsPerPixel;
                const float right = left + image.rect.width * unitsPerPixel;
                const float bottom = top - image.rect.height * unitsPerPixel;
                const float slant = character.syntheticItalic ? SyntheticItalicSlant : 0.0f;
                // v0 belongs to the quad's top edge: rows in the atlas count downwards while
                // layout y points up.
                const float u0 = static_cast<float>(image.rect.x) / page.width;
                const float v0 = static_cast<float>(image.rect.y) / page.height;
                const float u1 = static_cast<float>(image.rect.x + image.rect.width) / page.width;
                const float v1 = static_cast<float>(image.rect.y + image.rect.height) / page.height;
                const Color32 color = VertexColor(styled.styles[styled.styleIndex[glyph.cluster]], settings.color);
                GlyphQuad quad;
                quad.page = image.page;
                quad.charIndex = glyph.cluster;
                // The slant shears around the baseline: a corner 10 above it moves right by 2 and
                // one 5 below moves left by 1, while advances stay the same.
                quad.vertices[0] = {{left + (top - baseline) * slant, top}, {u0, v0}, color};
                quad.vertices[1] = {{right + (top - baseline) * slant, top}, {u1, v0}, color};
                quad.vertices[2] = {{right + (bottom - baseline) * slant, bottom}, {u1, v1}, color};
                quad.vertices[3] = {{left + (bottom - baseline) * slant, bottom}, {u0, v1}, color};
                mesh.quads.push_back(quad);
            }
            pen += glyph.advance * size;
        }
    }
}

}  // namespace engine::text
