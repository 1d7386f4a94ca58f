/*
 * Shapes short strings and checks the result: runs with their direction levels, the face chosen
 * for each character, glyphs in visual order and paragraph bounds. The tests go through the
 * fixture's Shape, which parses the text as rich text and hands it to the shaper with the font
 * that the shared library gives for Arial.ttf. The expected family names are concrete fonts, so
 * the tests hold only where the library comes up with those same faces.
 */
#include "engine/text/TextShaper.h"

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine::text;

class TextShaperTest : public ::testing::Test
{
protected:
    // The library is built once for the whole suite, while each test gets a fixture, and so a
    // shaper, of its own.
    static void SetUpTestSuite() { library = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { library.reset(); }

    ShapedText Shape(std::string_view text, FontStyle style = FontStyle::Normal)
    {
        return shaper.Shape(RichText::Parse(text), library->GetFont("Arial.ttf"), style);
    }

    static std::unique_ptr<FontLibrary> library;
    TextShaper shaper;
};

std::unique_ptr<FontLibrary> TextShaperTest::library;

TEST_F(TextShaperTest, JoinsArabicLettersAndRunsThemRightToLeft)
{
    const std::u32string word = U"بيت";  // three joining letters: initial, medial, final forms
    const ShapedText shaped = Shape("بيت");
    ASSERT_EQ(shaped.runs.size(), 1u);
    const ShapedRun& run = shaped.runs[0];
    EXPECT_EQ(run.level, 1);
    EXPECT_EQ(shaped.paragraphs[0].baseLevel, 1);
    EXPECT_EQ(run.face->GetFamilyName(), "DejaVu Sans");
    ASSERT_EQ(run.glyphEnd - run.glyphBegin, 3u);
    for (std::uint32_t g = run.glyphBegin; g < run.glyphEnd; ++g) {
        const ShapedGlyph& glyph = shaped.glyphs[g];
        // A glyph that differs from the face's plain mapping of the letter shows that a joined
        // form replaced it.
        EXPECT_NE(glyph.glyph, run.face->GetGlyphIndex(word[glyph.cluster])) << "letter " << glyph.cluster;
    }
    // Visual order: the last letter comes first.
    EXPECT_EQ(shaped.glyphs[run.glyphBegin].cluster, 2u);
    EXPECT_EQ(shaped.glyphs[run.glyphEnd - 1].cluster, 0u);
}

TEST_F(TextShaperTest, KeepsALatinParagraphLeftToRightAroundArabicWords)
{
    const ShapedText shaped = Shape("Level بيت done");
    EXPECT_EQ(shaped.paragraphs[0].baseLevel, 0);
    EXPECT_EQ(shaped.levels[0], 0);
    // "Level " fills indices 0 to 5, the Arabic word 6 to 8, a space 9, and "done" starts at 10.
    EXPECT_EQ(shaped.levels[6], 1);
    EXPECT_EQ(shaped.levels[10], 0);
}

TEST_F(TextShaperTest, TakesMissingGlyphsFromTheNextFaceOfTheChain)
{
    const ShapedText shaped = Shape("A中Ж한");
    EXPECT_EQ(shaped.chars[0].face->GetFamilyName(), "Liberation Sans");
    EXPECT_EQ(shaped.chars[1].face->GetFamilyName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(shaped.chars[2].face->GetFamilyName(), "Liberation Sans");
    EXPECT_EQ(shaped.chars[3].face->GetFamilyName(), "WenQuanYi Micro Hei");
    for (const ShapedGlyph& glyph : shaped.glyphs)
        EXPECT_NE(glyph.glyph, 0u) << "no missing-glyph box for character " << glyph.cluster;
}

TEST_F(TextShaperTest, DrawsTheMissingGlyphBoxWhenNoFaceHasTheCharacter)
{
    const ShapedText shaped = Shape("x\U00013000");  // an Egyptian hieroglyph: no installed face has it
    EXPECT_EQ(shaped.chars[1].face->GetFamilyName(), "Liberation Sans");
    ASSERT_EQ(shaped.glyphs.size(), 2u);
    EXPECT_EQ(shaped.glyphs[1].glyph, 0u);
    EXPECT_GT(shaped.chars[1].advance, 0.0f);
}

TEST_F(TextShaperTest, KeepsSpacesWithTheWordsAroundThem)
{
    const ShapedText shaped = Shape("中文 字符");
    // A run has a single face, so a space taken from another font would break this text into
    // several runs.
    ASSERT_EQ(shaped.runs.size(), 1u);
    EXPECT_EQ(shaped.chars[2].face->GetFamilyName(), "WenQuanYi Micro Hei");
}

TEST_F(TextShaperTest, SplitsParagraphsAtLineBreaksAndDrawsNoGlyphForThem)
{
    const ShapedText shaped = Shape("ab\n\ncd");
    ASSERT_EQ(shaped.paragraphs.size(), 3u);
    // The middle paragraph lies between the two breaks, at indices 2 and 3, and is empty.
    EXPECT_EQ(shaped.paragraphs[1].start, shaped.paragraphs[1].end);
    EXPECT_EQ(shaped.chars[2].face, nullptr);
    for (const ShapedGlyph& glyph : shaped.glyphs)
        EXPECT_NE(glyph.cluster, 2u);
}

TEST_F(TextShaperTest, WidensAdvancesOfSyntheticBold)
{
    const ShapedText regular = Shape("中");
    const ShapedText bold = Shape("中", FontStyle::Bold);
    // The advance is compared only if the bold is synthetic, as a real bold face would bring its
    // own widths.
    ASSERT_TRUE(bold.chars[0].syntheticBold);
    EXPECT_FLOAT_EQ(bold.chars[0].advance, regular.chars[0].advance + FontFace::SyntheticBoldAdvance);
}

}  // namespace
