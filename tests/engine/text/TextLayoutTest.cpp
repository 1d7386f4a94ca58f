/*
 * Checks the layout step that turns a string and its settings into lines and textured quads. Build
 * parses the tags, chooses faces, wraps, aligns and, if asked, picks a font size, while the atlas
 * supplies the glyph images. Expected widths and heights are mostly measured with the same layout
 * object, so the tests do not hard-code font metrics. Positions have y pointing up, and character
 * indexes refer to the text after its tags are removed. The font library and the atlas are shared
 * by a suite, but each test gets its own TextLayout.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine::text;

class TextLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        library = std::make_unique<FontLibrary>();
        atlas = std::make_unique<GlyphAtlas>();
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of creation, so the atlas is gone before the library whose
        // faces it was given.
        atlas.reset();
        library.reset();
    }

    // Dereferences the shared objects, which works because SetUpTestSuite runs before the first
    // fixture of the suite is built.
    TextLayoutTest() : layout(*library, *atlas) {}

    // The default rect is far larger than the short texts used here, so nothing wraps or is cut
    // unless a test narrows it.
    static TextSettings Settings(float width = 1000.0f, float height = 1000.0f, int fontSize = 20)
    {
        TextSettings settings;
        settings.font = &library->GetFont("Arial.ttf");
        settings.fontSize = fontSize;
        settings.rect = {0.0f, 0.0f, width, height};
        return settings;
    }

    // Measures with the same font and size as Settings(), so the result can serve directly as a
    // rect width.
    float WidthOf(std::string_view text, int fontSize = 20)
    {
        return layout.GetPreferredWidth(text, Settings(1000, 1000, fontSize));
    }

    // A line stores only a half-open range of character indexes. The text is parsed again here,
    // because those indexes count characters without tags and not bytes of the source.
    static std::vector<std::string> LineTexts(std::string_view text, const TextMesh& mesh)
    {
        const StyledText plain = RichText::Parse(text);
        std::vector<std::string> lines;
        for (const TextLine& line : mesh.lines)
            lines.push_back(
                EncodeUtf8(std::u32string_view(plain.characters).substr(line.start, line.end - line.start)));
        return lines;
    }

    // Character indexes of the quads from left to right.
    static std::vector<std::uint32_t> VisualOrder(const TextMesh& mesh)
    {
        // The mesh is const, so a copy is sorted.
        std::vector<GlyphQuad> quads = mesh.quads;
        std::sort(quads.begin(), quads.end(), [](const GlyphQuad& a, const GlyphQuad& b) {
            // Vertex 0 is the upper left corner, so its x orders the quads as they appear on
            // screen.
            return a.vertices[0].position.x < b.vertices[0].position.x;
        });
        std::vector<std::uint32_t> order;
        for (const GlyphQuad& quad : quads)
            order.push_back(quad.charIndex);
        return order;
    }

    static std::unique_ptr<FontLibrary> library;
    static std::unique_ptr<GlyphAtlas> atlas;
    TextLayout layout;
};

std::unique_ptr<FontLibrary> TextLayoutTest::library;
std::unique_ptr<GlyphAtlas> TextLayoutTest::atlas;

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, WrapsAtSpacesWhenTheNextWordPassesTheWidth)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // Takes the wider of the two expected lines plus a unit of slack. The assertions below confirm
    // that one more word would pass this width on either line, without which the expected breaks
    // would not follow.
    const float width = std::max(WidthOf("The quick brown fox"), WidthOf("jumps over the lazy")) + 1.0f;
    ASSERT_GT(WidthOf("The quick brown fox jumps"), width);
    ASSERT_GT(WidthOf("jumps over the lazy dog"), width);

    const TextMesh mesh = layout.Build(text, Settings(width));
    // The space at a break belongs to neither line, so the expected strings have no trailing
    // blanks.
    EXPECT_EQ(LineTexts(text, mesh), (Lines{"The quick brown fox", "jumps over the lazy", "dog"}));
    for (const TextLine& line : mesh.lines)
        EXPECT_LE(line.width, width);
    EXPECT_FALSE(mesh.truncated);
    EXPECT_FALSE(mesh.wordSplit);
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanTheRectBetweenCharacters)
{
    const std::string text = "Supercalifragilistic";
    // Room for five of the twenty letters, which forces several breaks inside the one word.
    const float width = WidthOf("Super");
    const TextMesh mesh = layout.Build(text, Settings(width));
    ASSERT_GT(mesh.lines.size(), 2u);
    std::string joined;
    for (const std::string& line : LineTexts(text, mesh))
        joined += line;
    // Joining the lines gives back the word, so breaking neither loses a letter nor adds a hyphen.
    EXPECT_EQ(joined, text);
    for (const TextLine& line : mesh.lines)
        EXPECT_LE(line.width, width + 0.01f);
    EXPECT_TRUE(mesh.wordSplit);

    // Only a line that is shown counts: a rect one line high still shows the word's broken first part.
    const float lineHeight = layout.GetPreferredHeight("S", Settings());
    const TextMesh cut = layout.Build(text, Settings(width, lineHeight));
    ASSERT_EQ(cut.lines.size(), 1u);
    // The rest of the word falls below the rect, so the mesh reports both the cut and the split.
    EXPECT_TRUE(cut.truncated);
    EXPECT_TRUE(cut.wordSplit);
}

TEST_F(TextLayoutTest, BreaksAtLineFeedsAndKeepsEmptyLines)
{
    const std::string text = "one\n\ntwo";
    const TextMesh mesh = layout.Build(text, Settings());
    EXPECT_EQ(LineTexts(text, mesh), (Lines{"one", "", "two"}));
    // Tops fall from line to line as y points up. The empty line has no quads but keeps its place
    // in the order.
    EXPECT_GT(mesh.lines[1].top, mesh.lines[2].top);
}

TEST_F(TextLayoutTest, DoesNotWrapWhenHorizontalOverflowIsOn)
{
    const std::string text = "The quick brown fox";
    // Only the first word fits this rect, so with wrapping on the text would need more lines.
    TextSettings settings = Settings(WidthOf("The"));
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextMesh mesh = layout.Build(text, settings);
    ASSERT_EQ(mesh.lines.size(), 1u);
    EXPECT_GT(mesh.lines[0].width, settings.rect.width);
}

struct CjkCase
{
    const char* name;
    const char* text;
    // Rect width as a multiple of one full-width character. The extra half leaves slack for
    // rounding without admitting another character.
    float widthInCharacters;
    Lines lines;
};

class TextLayoutCjkTest : public TextLayoutTest, public ::testing::WithParamInterface<CjkCase>
{};

TEST_P(TextLayoutCjkTest, WrapsBetweenCharacters)
{
    const CjkCase& c = GetParam();
    const TextMesh mesh = layout.Build(c.text, Settings(WidthOf("中") * c.widthInCharacters));
    EXPECT_EQ(LineTexts(c.text, mesh), c.lines);
}

// At 2.5 characters "中文" would fit, but then the full stop would begin the next line, so 文 moves
// down with it and the first line keeps one character. At 3.5 the opening bracket would fit as the
// third character, but it may not end a line and moves down to join 字. The other rows break after
// as many whole characters as fit, for example four of the six in the Korean one.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, TextLayoutCjkTest,
    ::testing::Values(CjkCase{"Chinese", "中文字符测试", 2.5f, {"中文", "字符", "测试"}},
                      CjkCase{"Japanese", "ひらがなカタカナ", 3.5f, {"ひらが", "なカタ", "カナ"}},
                      CjkCase{"Korean", "한국어텍스트", 4.5f, {"한국어텍", "스트"}},
                      CjkCase{"FullStopNeverStartsALine", "中文。字符", 2.5f, {"中", "文。", "字符"}},
                      CjkCase{"OpeningBracketNeverEndsALine", "中文「字」", 3.5f, {"中文", "「字」"}}),
    [](const ::testing::TestParamInfo<CjkCase>& info) { return info.param.name; });

struct AlignmentCase
{
    TextAnchor anchor;
    // The share of the free width that goes to the left of a line.
    float horizontal;  // 0 left, 0.5 centre, 1 right
    // The share of the free height that goes above the block.
    float vertical;    // 0 upper, 0.5 middle, 1 lower
};

class TextLayoutAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignmentCase>
{};

TEST_P(TextLayoutAlignmentTest, PlacesEachLineAndTheBlockInTheRect)
{
    const AlignmentCase& c = GetParam();
    TextSettings settings = Settings();
    // The rect is given by its lower left corner and its size, so it spans x from -150 to 150 and
    // y from -50 to 50. An origin away from zero shows that the layout really adds it.
    settings.rect = {-150.0f, -50.0f, 300.0f, 100.0f};
    settings.alignment = c.anchor;
    const std::string text = "Hi\nwider line";
    const TextMesh mesh = layout.Build(text, settings);
    ASSERT_EQ(mesh.lines.size(), 2u);
    for (const TextLine& line : mesh.lines)
        EXPECT_NEAR(line.x, -150.0f + (300.0f - line.width) * c.horizontal, 0.5f);
    // The block moves as a whole. With a height of 60 and lower alignment, the first top is 50 -
    // 40 * 1 = 10.
    EXPECT_NEAR(mesh.lines[0].top, 50.0f - (100.0f - mesh.height) * c.vertical, 0.5f);
    for (const GlyphQuad& quad : mesh.quads) {
        // Vertex 0 is an upper corner and vertex 2 a lower one, so together they bound the quad
        // between the top and bottom of the block.
        EXPECT_LE(quad.vertices[0].position.y, mesh.lines[0].top + 0.5f);
        EXPECT_GE(quad.vertices[2].position.y, mesh.lines[0].top - mesh.height - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(TextLayout, TextLayoutAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, 0.0f, 0.0f},
                                           AlignmentCase{TextAnchor::UpperCenter, 0.5f, 0.0f},
                                           AlignmentCase{TextAnchor::UpperRight, 1.0f, 0.0f},
                                           AlignmentCase{TextAnchor::MiddleLeft, 0.0f, 0.5f},
                                           AlignmentCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignmentCase{TextAnchor::MiddleRight, 1.0f, 0.5f},
                                           AlignmentCase{TextAnchor::LowerLeft, 0.0f, 1.0f},
                                           AlignmentCase{TextAnchor::LowerCenter, 0.5f, 1.0f},
                                           AlignmentCase{TextAnchor::LowerRight, 1.0f, 1.0f}));

TEST_F(TextLayoutTest, LeavesTrailingSpacesOutOfTheAlignedWidth)
{
    TextSettings settings = Settings(200.0f);
    settings.alignment = TextAnchor::UpperRight;
    const TextMesh mesh = layout.Build("ab   ", settings);
    ASSERT_EQ(mesh.lines.size(), 1u);
    EXPECT_NEAR(mesh.lines[0].width, WidthOf("ab"), 0.01f);
    // The right edge of "b" touches the rect's edge at 200. If the three spaces counted, the
    // visible text would sit further left.
    EXPECT_NEAR(mesh.lines[0].x + mesh.lines[0].width, 200.0f, 0.5f);
}

struct TruncateCase
{
    const char* name;
    // Height of the rect in units of one measured line, so the cases hold for any font metrics.
    float heightInLines;
    VerticalWrapMode mode;
    std::size_t linesShown;
    bool truncated;
};

class TextLayoutTruncateTest : public TextLayoutTest, public ::testing::WithParamInterface<TruncateCase>
{};

TEST_P(TextLayoutTruncateTest, ShowsOnlyWholeLinesThatFit)
{
    const TruncateCase& c = GetParam();
    const std::string text = "one\ntwo\nthree";
    const float lineHeight = layout.GetPreferredHeight("one", Settings());
    TextSettings settings = Settings(1000.0f, lineHeight * c.heightInLines);
    settings.verticalOverflow = c.mode;
    const TextMesh mesh = layout.Build(text, settings);
    EXPECT_EQ(mesh.lines.size(), c.linesShown);
    EXPECT_EQ(mesh.truncated, c.truncated);
    // The text has 13 characters, and each of the first two lines takes 4 with its line feed. Two
    // shown lines therefore allow indexes below 8, and with no line shown the limit is 0, so any
    // quad at all fails the test.
    for (const GlyphQuad& quad : mesh.quads)
        EXPECT_LT(quad.charIndex, c.linesShown == 3 ? 13u : 4u * c.linesShown);
}

// A line that fits only in part is dropped: 2.5 lines of room show 2, and half a line shows none.
// In overflow mode the height is ignored, and the mesh does not count as truncated.
INSTANTIATE_TEST_SUITE_P(TextLayout, TextLayoutTruncateTest,
                         ::testing::Values(TruncateCase{"AllFit", 3.0f, VerticalWrapMode::Truncate, 3, false},
                                           TruncateCase{"TwoFit", 2.5f, VerticalWrapMode::Truncate, 2, true},
                                           TruncateCase{"NoneFit", 0.5f, VerticalWrapMode::Truncate, 0, true},
                                           TruncateCase{"OverflowShowsAll", 0.5f, VerticalWrapMode::Overflow, 3,
                                                        false}),
                         [](const ::testing::TestParamInfo<TruncateCase>& info) { return info.param.name; });

struct BestFitCase
{
    const char* name;
    float width;
    float height;
    int expected;  // 0: the largest size that fits, worked out by the test
};

class TextLayoutBestFitTest : public TextLayoutTest, public ::testing::WithParamInterface<BestFitCase>
{};

TEST_P(TextLayoutBestFitTest, PicksTheLargestSizeThatFits)
{
    const BestFitCase& c = GetParam();
    const std::string text = "Tap the button below to collect your daily reward";
    TextSettings settings = Settings(c.width, c.height);
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 60;
    const TextMesh mesh = layout.Build(text, settings);
    // Only rows that end at one of the size limits name a fixed result. The others depend on font
    // metrics and are checked by the steps below.
    if (c.expected != 0) {
        EXPECT_EQ(mesh.fontSize, c.expected);
        return;
    }
    // The result must lie strictly between the limits, since a size that was merely clamped would
    // say nothing about the search.
    ASSERT_GT(mesh.fontSize, 10);
    ASSERT_LT(mesh.fontSize, 60);
    EXPECT_FALSE(mesh.truncated);
    // Builds once more at a fixed size one step larger. If that is cut off while the chosen size
    // is not, the chosen size is the largest that fits.
    TextSettings larger = Settings(c.width, c.height, mesh.fontSize + 1);
    EXPECT_TRUE(layout.Build(text, larger).truncated) << "size " << mesh.fontSize + 1 << " fits too";
}

// In the last row even size 10 does not fit, and the minimum is still used instead of going lower.
INSTANTIATE_TEST_SUITE_P(TextLayout, TextLayoutBestFitTest,
                         ::testing::Values(BestFitCase{"Between", 300.0f, 90.0f, 0},
                                           BestFitCase{"EverythingFits", 3000.0f, 500.0f, 60},
                                           BestFitCase{"NothingFitsTakesTheMinimum", 30.0f, 5.0f, 10}),
                         [](const ::testing::TestParamInfo<BestFitCase>& info) { return info.param.name; });

TEST_F(TextLayoutTest, ColoursTaggedCharactersAndKeepsTheTextAlpha)
{
    TextSettings settings = Settings();
    settings.color = {10, 20, 30, 128};
    const TextMesh mesh = layout.Build("a<color=#FF000080>bc</color>d", settings);
    ASSERT_EQ(mesh.quads.size(), 4u);
    for (const GlyphQuad& quad : mesh.quads) {
        const bool tagged = quad.charIndex == 1 || quad.charIndex == 2;
        // A tag replaces red, green and blue, while its alpha is multiplied by that of the text:
        // 0x80 is 128, and 128 * 128 / 255 is about 64. Fading the whole text thus fades its
        // tagged parts as well.
        const Color32 expected = tagged ? Color32{255, 0, 0, 64} : Color32{10, 20, 30, 128};
        for (const TextVertex& vertex : quad.vertices)
            EXPECT_EQ(vertex.color, expected) << "character " << quad.charIndex;
    }
}

TEST_F(TextLayoutTest, TaggedSizeRaisesItsLine)
{
    const TextMesh mesh = layout.Build("a<size=40>b</size>\nc", Settings());
    ASSERT_EQ(mesh.lines.size(), 2u);
    // The largest size on a line sets its height. The first line holds a 40 beside the default 20,
    // so it is twice as high as the second.
    EXPECT_NEAR(mesh.lines[0].height, 2.0f * mesh.lines[1].height, 0.01f);
}

struct BidiCase
{
    const char* name;
    const char* text;
    // Spaces get no quad, so their indexes are absent from the expected order.
    std::vector<std::uint32_t> visualOrder;  // character indexes of the quads, left to right
};

class TextLayoutBidiTest : public TextLayoutTest, public ::testing::WithParamInterface<BidiCase>
{};

TEST_P(TextLayoutBidiTest, OrdersCharactersForReading)
{
    const BidiCase& c = GetParam();
    EXPECT_EQ(VisualOrder(layout.Build(c.text, Settings())), c.visualOrder);
}

// In "ab بيت" the space is index 2 and the Arabic letters are 3 to 5, which read from the right
// and so appear as 5, 4, 3. In "بيت 12" the whole line runs right to left, which puts the number
// on the left, yet its digits 4 and 5 keep their own left-to-right order.
INSTANTIATE_TEST_SUITE_P(TextLayout, TextLayoutBidiTest,
                         ::testing::Values(BidiCase{"Arabic", "بيت", {2, 1, 0}},
                                           BidiCase{"ArabicInLatin", "ab بيت", {0, 1, 5, 4, 3}},
                                           BidiCase{"NumberInArabic", "بيت 12", {4, 5, 2, 1, 0}},
                                           BidiCase{"Latin", "abc", {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<BidiCase>& info) { return info.param.name; });

TEST_F(TextLayoutTest, WrapsRightToLeftLinesInReadingOrder)
{
    const std::string text = "بيت كتاب";  // "house book": the first word ends up on the first line
    // Wide enough for the second word but not for both, so exactly one break is needed.
    const TextMesh mesh = layout.Build(text, Settings(WidthOf("كتاب") + 1.0f));
    ASSERT_EQ(mesh.lines.size(), 2u);
    // Lines are cut in the order of the stored text, not in the order seen from left to right, so
    // the word that is read first stays on the upper line.
    EXPECT_EQ(LineTexts(text, mesh), (Lines{"بيت", "كتاب"}));
}

TEST_F(TextLayoutTest, MapsQuadsOntoTheirAtlasGlyphs)
{
    // With two pixels per unit the glyph is rasterised at 64 instead of 32, while the quad has to
    // stay the same size.
    for (float pixelsPerUnit : {1.0f, 2.0f}) {
        TextSettings settings = Settings(1000.0f, 1000.0f, 32);
        settings.pixelsPerUnit = pixelsPerUnit;
        const TextMesh mesh = layout.Build("H", settings);
        ASSERT_EQ(mesh.quads.size(), 1u);
        const GlyphQuad& quad = mesh.quads[0];
        const FontFace& face = *settings.font->GetPrimaryFace();
        // Asks for the glyph with the size that Build should have used, so the atlas returns the
        // entry behind the quad. The cast is needed because GetGlyph takes a non-const face and
        // this one is held as const.
        const AtlasGlyph& glyph = atlas->GetGlyph(const_cast<FontFace&>(face), face.GetGlyphIndex('H'),
                                                  static_cast<int>(32 * pixelsPerUnit), false);
        const AtlasPage& page = atlas->GetPage(quad.page);
        // Texture coordinates are the pixel rectangle divided by the page size. Vertex 0 takes its
        // upper left corner and vertex 2 the opposite one, so v grows downwards while positions
        // grow upwards.
        EXPECT_FLOAT_EQ(quad.vertices[0].uv.x, static_cast<float>(glyph.rect.x) / page.width);
        EXPECT_FLOAT_EQ(quad.vertices[0].uv.y, static_cast<float>(glyph.rect.y) / page.height);
        EXPECT_FLOAT_EQ(quad.vertices[2].uv.x, static_cast<float>(glyph.rect.x + glyph.rect.width) / page.width);
        EXPECT_FLOAT_EQ(quad.vertices[2].uv.y, static_cast<float>(glyph.rect.y + glyph.rect.height) / page.height);
        // The quad keeps its size in layout units whatever the raster scale.
        EXPECT_NEAR(quad.vertices[0].position.y - quad.vertices[3].position.y, glyph.rect.height / pixelsPerUnit,
                    0.01f);
        // bearingY is the distance in pixels from the baseline up to the top of the image. At two
        // pixels per unit, a bearing of 46 puts the top 23 units above the baseline.
        EXPECT_NEAR(quad.vertices[0].position.y - mesh.lines[0].baseline, glyph.bearingY / pixelsPerUnit, 0.01f);
    }
}

TEST_F(TextLayoutTest, SlantsOnlyFacesWithoutAnItalicCut)
{
    const TextMesh mesh = layout.Build("<i>A中</i>", Settings());
    ASSERT_EQ(mesh.quads.size(), 2u);
    for (const GlyphQuad& quad : mesh.quads) {
        // Horizontal offset between the upper and lower left corners. It is zero for an upright
        // quad, and a real italic face has such quads because the slant is in the glyph image
        // itself.
        const float lean = quad.vertices[0].position.x - quad.vertices[3].position.x;
        if (quad.charIndex == 0)
            EXPECT_FLOAT_EQ(lean, 0.0f) << "Liberation Sans has an italic cut";
        else
            EXPECT_GT(lean, 2.0f) << "the Chinese face is slanted";
    }
}

TEST_F(TextLayoutTest, ReportsPreferredSizes)
{
    // The preferred width is that of the widest line, not the sum of all lines.
    EXPECT_NEAR(WidthOf("a\nbbb"), WidthOf("bbb"), 0.01f);
    EXPECT_GT(WidthOf("bbb"), WidthOf("b"));
    // Width grows in exact proportion to the size, so advances may not be rounded to whole pixels
    // on the way.
    EXPECT_NEAR(WidthOf("b", 40), 2.0f * WidthOf("b", 20), 0.01f);

    TextSettings settings = Settings();
    const float line = layout.GetPreferredHeight("a", settings);
    EXPECT_GT(line, 20.0f);
    settings.lineSpacing = 1.5f;
    // Spacing stretches the step from one line to the next but not the last line itself: 1.5 + 1 =
    // 2.5 line heights, not 3.
    EXPECT_NEAR(layout.GetPreferredHeight("a\nb", settings), line * 2.5f, 0.01f);

    settings.lineSpacing = 1.0f;
    // Room for the first two words only, so the third wraps and the preferred height covers two
    // lines. It therefore depends on the rect's width.
    settings.rect.width = WidthOf("one two") + 1.0f;
    EXPECT_NEAR(layout.GetPreferredHeight("one two three", settings), line * 2.0f, 0.01f);
}

TEST_F(TextLayoutTest, LaysOutAnEmptyTextAsNothing)
{
    const TextMesh mesh = layout.Build("", Settings());
    // An empty text has no line at all, unlike the empty line between two line feeds, which is
    // kept.
    EXPECT_TRUE(mesh.lines.empty());
    EXPECT_TRUE(mesh.quads.empty());
    // Exact comparison is meant here: the sizes are plain zeros, with no line height or padding
    // added.
    EXPECT_EQ(layout.GetPreferredWidth("", Settings()), 0.0f);
    EXPECT_EQ(layout.GetPreferredHeight("", Settings()), 0.0f);
}

}  // namespace
