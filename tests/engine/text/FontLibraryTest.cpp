/*
 * Checks how a FontLibrary turns a requested name into a font, and how that font picks a face for
 * each character. Every fixture test gets its own library and log capture, so errors can be tied
 * to the lookups of that test. Many checks compare addresses instead of contents, which shows that
 * two requests ended in one shared object. The expected family names and the absolute paths
 * require those fonts to be installed on the machine that runs the tests.
 */
#include "engine/text/FontLibrary.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::text::FontFace;
using engine::text::FontLibrary;

class FontLibraryTest : public ::testing::Test
{
protected:
    // Members are constructed in declaration order, so the capture exists before the library does
    // and outlives it.
    testing_support::LogCapture log;
    FontLibrary library;
};

TEST_F(FontLibraryTest, DrawsTheBuiltinArialWithAMetricCompatibleFamily)
{
    // The spellings differ in case and in the extension, and each has to lead to the same family.
    for (std::string_view name : {"Arial.ttf", "arial", "ARIAL.TTF"}) {
        const FontFace* primary = library.GetFont(name).GetPrimaryFace();
        ASSERT_NE(primary, nullptr) << name;
        EXPECT_EQ(primary->GetFamilyName(), "Liberation Sans") << name;
    }
    EXPECT_EQ(&library.GetFont("Arial.ttf"), &library.GetFont("arial"));
    // Drawing with a substitute family is normal for this name, so it must not be reported as an
    // error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FontLibraryTest, FallsBackToTheFamilyThatHasTheCharacter)
{
    struct Case
    {
        char32_t character;
        const char* family;
    };
    // One character per script: the first two are found in the primary face, the others only
    // further down the fallback chain.
    const Case cases[] = {
        {U'A', "Liberation Sans"},      {U'Ж', "Liberation Sans"},      {U'ب', "DejaVu Sans"},
        {U'中', "WenQuanYi Micro Hei"}, {U'あ', "WenQuanYi Micro Hei"}, {U'한', "WenQuanYi Micro Hei"},
    };
    const auto& font = library.GetFont("Arial.ttf");
    for (const Case& c : cases) {
        const auto choice = font.Choose(c.character, false, false);
        ASSERT_NE(choice.face, nullptr);
        // The cast prints the code point as a number when the check fails.
        EXPECT_EQ(choice.face->GetFamilyName(), c.family) << static_cast<std::uint32_t>(c.character);
        EXPECT_TRUE(choice.face->HasGlyph(c.character));
    }
}

TEST_F(FontLibraryTest, UsesTheRealBoldCutAndFakesTheMissingOne)
{
    const auto& font = library.GetFont("Arial.ttf");
    const auto latin = font.Choose(U'A', true, false);
    EXPECT_TRUE(latin.face->IsBold());
    EXPECT_FALSE(latin.syntheticBold);

    // Bold and italic are both requested, and both come back as synthetic flags on the same
    // family, so whoever draws the glyph has to fake them.
    const auto chinese = font.Choose(U'中', true, true);
    EXPECT_EQ(chinese.face->GetFamilyName(), "WenQuanYi Micro Hei");
    EXPECT_TRUE(chinese.syntheticBold);
    EXPECT_TRUE(chinese.syntheticItalic);
}

TEST_F(FontLibraryTest, GivesTheDefaultFontForAnUnknownNameAndSaysSoOnce)
{
    const auto& first = library.GetFont("NoSuchFamily.ttf");
    // Another spelling of the same unknown name, which must not add a second error.
    const auto& second = library.GetFont("nosuchfamily");
    EXPECT_EQ(&first, &library.GetDefaultFont());
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NoSuchFamily.ttf"), 1);
}

TEST_F(FontLibraryTest, LoadsAFontFileUnderAName)
{
    const auto& font = library.LoadFontFile("Chinese", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_NE(font.GetPrimaryFace(), nullptr);
    EXPECT_EQ(font.GetPrimaryFace()->GetFamilyName(), "WenQuanYi Micro Hei");
    // The lookup in another case finds the very object that loading returned.
    EXPECT_EQ(&library.GetFont("chinese"), &font);
    // Latin still comes from the file itself, Arabic from the fallback chain.
    EXPECT_EQ(font.Choose(U'ب', false, false).face->GetFamilyName(), "DejaVu Sans");
}

TEST_F(FontLibraryTest, AMissingFontFileLogsAndGivesTheDefaultFont)
{
    const auto& font = library.LoadFontFile("Broken", "/nonexistent/font.ttf");
    // A failed load still yields a usable reference, namely the default font itself.
    EXPECT_EQ(&font, &library.GetDefaultFont());
    EXPECT_TRUE(log.HasError("/nonexistent/font.ttf"));
}

TEST_F(FontLibraryTest, MapsAGameFontNameToAnInstalledFamily)
{
    library.MapFontName("HeiTi.ttf", "WenQuanYi Micro Hei");
    const FontFace* primary = library.GetFont("HeiTi.ttf").GetPrimaryFace();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->GetFamilyName(), "WenQuanYi Micro Hei");
}

TEST_F(FontLibraryTest, LoadsEachFaceOnce)
{
    FontFace* first = library.LoadFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The ".." makes this a different string for the same file, so equal pointers show that faces
    // are not told apart by the raw path.
    FontFace* second = library.LoadFace("/usr/share/fonts/truetype/dejavu/../dejavu/DejaVuSans.ttf");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST(FontLibraryWithKnownFiles, OpensTheKnownFileWhenFontconfigDoesNotKnowTheFamily)
{
    // Each source pairs a family name with files to try in order. The first path does not exist,
    // so the second one has to be opened.
    FontLibrary library(std::vector<engine::text::FontFamilySource>{
        {"Family Fontconfig Never Heard Of",
         {"/nonexistent/a.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}}});
    const FontFace* primary = library.GetDefaultFont().GetPrimaryFace();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->GetFamilyName(), "DejaVu Sans");
}

TEST(FontLibraryWithoutFonts, SaysClearlyThatNoFontExistsAndLaysOutNothing)
{
    // Set up before the library, so that errors from its constructor are caught too.
    testing_support::LogCapture log;
    FontLibrary library(std::vector<engine::text::FontFamilySource>{{"No Such Family", {"/nonexistent/a.ttf"}}});
    // The default font exists even without a single face, so callers must be ready for a null face
    // here and from Choose.
    EXPECT_EQ(library.GetDefaultFont().GetPrimaryFace(), nullptr);
    EXPECT_TRUE(log.HasError("No font file found"));
    EXPECT_EQ(library.GetDefaultFont().Choose(U'A', false, false).face, nullptr);
}

}  // namespace
