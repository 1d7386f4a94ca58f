/*
 * Exercises the glyph cache that draws glyph images into square pages and remembers where each one
 * went. GetGlyph takes a face, a glyph index, a pixel size and a synthetic bold flag, and returns
 * an entry with a page number and a rectangle. New images widen the dirty rect of their page until
 * TakeDirtyRect hands it over and clears it. A page number of -1 means that the glyph has no
 * image. Each test makes its own atlas, while one font library serves the whole suite.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace engine::text;

class GlyphAtlasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { library = std::make_unique<FontLibrary>(); }
    // Releases the fonts right after the last test of the suite instead of at program exit.
    static void TearDownTestSuite() { library.reset(); }

    FontFace& Latin() { return *library->GetFont("Arial.ttf").GetPrimaryFace(); }
    // A glyph index has meaning only within its own face, so pass this result together with
    // Latin().
    std::uint32_t GlyphOf(char32_t c) { return Latin().GetGlyphIndex(c); }

    static std::unique_ptr<FontLibrary> library;
};

std::unique_ptr<FontLibrary> GlyphAtlasTest::library;

TEST_F(GlyphAtlasTest, RasterisesAGlyphOnceAndMarksWhereItWent)
{
    GlyphAtlas atlas(256);
    const AtlasGlyph& first = atlas.GetGlyph(Latin(), GlyphOf('W'), 32, false);
    ASSERT_EQ(first.page, 0);
    EXPECT_GT(first.rect.width, 10);
    EXPECT_GT(first.bearingY, 15);  // a capital stands well above the baseline at 32 px

    const AtlasPage& page = atlas.GetPage(0);
    int inked = 0;
    // Pixels are stored row by row, one value each: in a page 256 wide, pixel (3, 2) is at 2 * 256
    // + 3 = 515. Each comparison adds 1 for a pixel that is more than half covered, which proves
    // that the glyph was really drawn inside its rectangle.
    for (int y = first.rect.y; y < first.rect.y + first.rect.height; ++y)
        for (int x = first.rect.x; x < first.rect.x + first.rect.width; ++x)
            inked += page.pixels[static_cast<std::size_t>(y) * page.width + x] > 128;
    EXPECT_GT(inked, 30);

    EXPECT_TRUE(atlas.TakeDirtyRect(0).has_value());
    EXPECT_FALSE(atlas.TakeDirtyRect(0).has_value()) << "taking the dirty rect cleans the page";

    // Read after the first request, so the checks below show that a repeated one changes neither
    // the version nor the page.
    const std::uint64_t version = atlas.GetVersion();
    const AtlasGlyph& again = atlas.GetGlyph(Latin(), GlyphOf('W'), 32, false);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(atlas.GetVersion(), version);
    EXPECT_FALSE(atlas.TakeDirtyRect(0).has_value());
}

TEST_F(GlyphAtlasTest, DirtyRectCoversEveryGlyphAddedSinceTheLastUpload)
{
    GlyphAtlas atlas(256);
    atlas.GetGlyph(Latin(), GlyphOf('a'), 20, false);
    // Drops the region left by 'a', so the next rect has to come from 'b' and 'c' alone.
    atlas.TakeDirtyRect(0);
    const AtlasGlyph& b = atlas.GetGlyph(Latin(), GlyphOf('b'), 20, false);
    const AtlasGlyph& c = atlas.GetGlyph(Latin(), GlyphOf('c'), 20, false);
    const auto dirty = atlas.TakeDirtyRect(0);
    ASSERT_TRUE(dirty);
    // Tests containment on all four sides, so a rect somewhat larger than both glyphs also passes.
    for (const AtlasGlyph* glyph : {&b, &c}) {
        EXPECT_LE(dirty->x, glyph->rect.x);
        EXPECT_LE(dirty->y, glyph->rect.y);
        EXPECT_GE(dirty->x + dirty->width, glyph->rect.x + glyph->rect.width);
        EXPECT_GE(dirty->y + dirty->height, glyph->rect.y + glyph->rect.height);
    }
}

TEST_F(GlyphAtlasTest, KeepsSizesAndSyntheticBoldApart)
{
    GlyphAtlas atlas(512);
    // These references are read after later insertions, so the atlas must keep its earlier entries
    // in place as it grows.
    const AtlasGlyph& small = atlas.GetGlyph(Latin(), GlyphOf('H'), 12, false);
    const AtlasGlyph& large = atlas.GetGlyph(Latin(), GlyphOf('H'), 48, false);
    const AtlasGlyph& bold = atlas.GetGlyph(Latin(), GlyphOf('H'), 48, true);
    EXPECT_LT(small.rect.height, large.rect.height);
    EXPECT_GT(bold.rect.width, large.rect.width);
    EXPECT_FALSE(small.rect == large.rect);
}

TEST_F(GlyphAtlasTest, KeepsFacesOfSeparateLibrariesApart)
{
    FontLibrary dejaVuOnly(std::vector<FontFamilySource>{{"DejaVu Sans", {}}});
    FontFace& other = *dejaVuOnly.GetDefaultFont().GetPrimaryFace();
    ASSERT_NE(other.GetFamilyName(), Latin().GetFamilyName());
    GlyphAtlas atlas(256);
    // Index and size are the same in both calls, so only the face can keep the two entries apart.
    const AtlasGlyph& mine = atlas.GetGlyph(Latin(), 40, 30, false);
    const AtlasGlyph& theirs = atlas.GetGlyph(other, 40, 30, false);
    EXPECT_NE(&mine, &theirs);
}

TEST_F(GlyphAtlasTest, GivesSpacesNoImage)
{
    GlyphAtlas atlas(64);
    // A blank glyph still gets an entry, but no page is opened for it.
    EXPECT_EQ(atlas.GetGlyph(Latin(), GlyphOf(' '), 20, false).page, -1);
    EXPECT_EQ(atlas.GetPageCount(), 0);
}

TEST_F(GlyphAtlasTest, OpensANewPageWhenOneIsFull)
{
    GlyphAtlas atlas(64);
    int lastPage = 0;
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        lastPage = std::max(lastPage, atlas.GetGlyph(Latin(), GlyphOf(c), 30, false).page);
    EXPECT_GE(atlas.GetPageCount(), 2);
    // Page numbers start at 0, so the highest one in use must be the count minus one. With 3 pages
    // that is 2, and no page was opened in vain.
    EXPECT_EQ(lastPage, atlas.GetPageCount() - 1);
}

TEST_F(GlyphAtlasTest, LogsAGlyphTooLargeForAPage)
{
    testing_support::LogCapture log;
    GlyphAtlas atlas(32);
    // A 200 pixel letter cannot fit on a 32 pixel page, so it ends up without an image and with a
    // logged error.
    EXPECT_EQ(atlas.GetGlyph(Latin(), GlyphOf('W'), 200, false).page, -1);
    EXPECT_TRUE(log.HasError("larger than an atlas page"));
}

TEST_F(GlyphAtlasTest, ClearForgetsGlyphsAndMovesTheGeneration)
{
    GlyphAtlas atlas(128);
    atlas.GetGlyph(Latin(), GlyphOf('x'), 20, false);
    const std::uint64_t generation = atlas.GetGeneration();
    atlas.Clear();
    EXPECT_EQ(atlas.GetPageCount(), 0);
    // The generation rises across Clear, so a value saved earlier reveals that the atlas has been
    // emptied since.
    EXPECT_GT(atlas.GetGeneration(), generation);
    // Page 0 is opened afresh for a glyph that was known before Clear.
    EXPECT_EQ(atlas.GetGlyph(Latin(), GlyphOf('x'), 20, false).page, 0);
}

}  // namespace
