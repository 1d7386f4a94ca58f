/*
 * Checks the JSON form of AtlasIndex, which lists page files with their sizes and sprites with
 * page number, rectangle, pivot and border. One test sends an index through ToJson and Parse and
 * compares fields, and another parses text without the optional fields. The parameterised suite
 * feeds Parse unusable texts and expects an empty result with a single logged error.
 */
#include "engine/atlas/AtlasIndex.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AtlasIndex;

TEST(AtlasIndexTest, ReadsBackWhatItWrites)
{
    // The second page is 258 by 130, which is the 256 by 128 knife with one pixel to spare on each
    // side.
    AtlasIndex written{"WeaponAtlas", {{"WeaponAtlas.png", 520, 260}, {"WeaponAtlas.1.png", 258, 130}}, {}};
    written.sprites.push_back({"AK47", 0, engine::Rect(1, 131, 256, 128), {0.5f, 0.5f}, engine::Vector4::Zero()});
    // The four border values differ, as do the two pivot values, so components swapped on the way
    // would show up.
    written.sprites.push_back({"Knife", 1, engine::Rect(1, 1, 256, 128), {0.25f, 0.75f}, {2, 4, 6, 8}});

    const auto read = AtlasIndex::Parse(written.ToJson(), "test");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, "WeaponAtlas");
    // The size checks are fatal because the indexing below would otherwise run past the end of a
    // short vector.
    ASSERT_EQ(read->pages.size(), 2u);
    EXPECT_EQ(read->pages[1].file, "WeaponAtlas.1.png");
    EXPECT_EQ(read->pages[1].width, 258);
    EXPECT_EQ(read->pages[1].height, 130);
    ASSERT_EQ(read->sprites.size(), 2u);
    const auto& knife = read->sprites[1];
    EXPECT_EQ(knife.name, "Knife");
    EXPECT_EQ(knife.page, 1);
    EXPECT_EQ(knife.rect.y, 1.0f);
    EXPECT_EQ(knife.rect.width, 256.0f);
    EXPECT_EQ(knife.pivot.x, 0.25f);
    EXPECT_EQ(knife.pivot.y, 0.75f);
    EXPECT_EQ(knife.border.x, 2.0f);
    EXPECT_EQ(knife.border.w, 8.0f);
}

TEST(AtlasIndexTest, PivotAndBorderMayBeLeftOut)
{
    const auto read = AtlasIndex::Parse(
        R"({"name": "A", "pages": [{"file": "A.png", "width": 4, "height": 4}],
            "sprites": [{"name": "s", "page": 0, "rect": [0, 0, 2, 2]}]})",
        "test");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->sprites.size(), 1u);
    // A missing pivot reads as the centre of the sprite, and a missing border as zero.
    EXPECT_EQ(read->sprites[0].pivot.x, 0.5f);
    EXPECT_EQ(read->sprites[0].border.z, 0.0f);
}

struct BrokenCase
{
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    std::string label;
    std::string text;
};

class AtlasIndexBrokenTest : public ::testing::TestWithParam<BrokenCase>
{};

TEST_P(AtlasIndexBrokenTest, GivesNoneWithOneErrorNamingTheSource)
{
    // Must exist before Parse runs, or the error would not be counted.
    testing_support::LogCapture log;
    EXPECT_FALSE(AtlasIndex::Parse(GetParam().text, "atlases/Broken.json").has_value());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("atlases/Broken.json"));
}

// A fragment without outer braces, spliced into the cases below. It lists a single page, so 0 is
// the only valid page number: 1 is the first past the end and -1 lies below the range.
constexpr const char* OnePage = R"("pages": [{"file": "B.png", "width": 4, "height": 4}])";

INSTANTIATE_TEST_SUITE_P(
    Texts, AtlasIndexBrokenTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"name\": "}, BrokenCase{"Empty", ""},
        BrokenCase{"NoPages", R"({"name": "B", "sprites": []})"},
        BrokenCase{"RectTooShort",
                   std::string(R"({"name": "B", )") + OnePage + R"(, "sprites": [{"name": "s", "rect": [0, 0, 2]}]})"},
        BrokenCase{"RectNotNumbers",
                   std::string(R"({"name": "B", )") + OnePage + R"(, "sprites": [{"name": "s", "rect": "0 0 2 2"}]})"},
        BrokenCase{"UnlistedPage", std::string(R"({"name": "B", )") + OnePage +
                                       R"(, "sprites": [{"name": "s", "page": 1, "rect": [0, 0, 2, 2]}]})"},
        BrokenCase{"NegativePage", std::string(R"({"name": "B", )") + OnePage +
                                       R"(, "sprites": [{"name": "s", "page": -1, "rect": [0, 0, 2, 2]}]})"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
