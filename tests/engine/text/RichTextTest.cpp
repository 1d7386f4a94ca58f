/*
 * Pins down how RichText::Parse removes matched style tags from UTF-8 text and gives every
 * remaining character a style. In the result, styleIndex runs parallel to the characters and
 * points into styles, while sourceOffsets leads back to bytes of the source. Most rules are rows
 * of one table, checked by a single parameterised test that compares each character with its
 * expected style. Tags that are unknown, unpaired or carry a bad value must survive as plain text.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::text::Color32;
using engine::text::RichText;
using engine::text::StyledText;
using engine::text::TextStyle;

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0x25, 0xFF, 0x00, 255};

// What one character of the parsed text looks like.
struct CharStyle
{
    // Empty when no colour tag applies, which differs from any real colour, black included.
    std::optional<Color32> color;
    bool bold = false;
    bool italic = false;
    // Zero means that no size tag applies.
    int size = 0;
};

// One row of the table. An entry such as {2, {std::nullopt, true, true, 30}} says that character 2
// has no colour tag, is bold and italic, and has size 30.
struct ParseCase
{
    // Becomes part of the test's name, so it must be unique and may hold no spaces or punctuation.
    const char* name;
    std::string source;
    std::string plain;
    // the style of every character of plain, by position; characters not listed are untagged
    std::vector<std::pair<std::size_t, CharStyle>> styled;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(RichTextParseTest, RemovesMatchedTagsAndStylesTheirCharacters)
{
    const ParseCase& c = GetParam();
    const StyledText parsed = RichText::Parse(c.source);
    EXPECT_EQ(engine::text::EncodeUtf8(parsed.characters), c.plain);
    // Stops the test on a mismatch, because the loop uses positions in characters to index
    // styleIndex.
    ASSERT_EQ(parsed.styleIndex.size(), parsed.characters.size());
    for (std::size_t i = 0; i < parsed.characters.size(); ++i) {
        CharStyle expected;
        // Positions count characters after the tags are gone, not bytes. A character without an
        // entry keeps the default style and so must come out untagged.
        for (const auto& [position, style] : c.styled)
            if (position == i) expected = style;
        // at() throws on a bad style index, which fails the test instead of reading past the end.
        const TextStyle& actual = parsed.styles.at(parsed.styleIndex[i]);
        EXPECT_EQ(actual.color, expected.color) << "character " << i;
        EXPECT_EQ(actual.bold, expected.bold) << "character " << i;
        EXPECT_EQ(actual.italic, expected.italic) << "character " << i;
        EXPECT_EQ(actual.size, expected.size) << "character " << i;
    }
}

// In LoneAngleBracket the plain text is "1 < 2 3", so the bold 3 is character 6. In the crossed
// case "</b>" pairs with "<b>" across the open "<i>", which stays as three bold characters.
// Characters 0 to 4 of "a<i>bc</i>" are therefore bold, while "c" and the stray "</i>" are not. In
// the Arabic row five letters make positions 0 to 4, although each takes two bytes.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextParseTest,
    ::testing::Values(
        ParseCase{"PlainText", "abc", "abc", {}},
        ParseCase{"HexColour", "a<color=#FF0000>bc</color>d", "abcd", {{1, {Red}}, {2, {Red}}}},
        ParseCase{"TagNamesInAnyCase", "<Color=#25FF00>x</COLOR>", "x", {{0, {Green}}}},
        ParseCase{"HexWithAlpha", "<color=#25ff0080>x</color>", "x", {{0, {Color32{0x25, 0xFF, 0, 0x80}}}}},
        ParseCase{"NamedColour", "<color=red>x</color>", "x", {{0, {Red}}}},
        ParseCase{"QuotedValue", "<color=\"red\">x</color>", "x", {{0, {Red}}}},
        ParseCase{"NestedStyles",
                  "<b>a<i>b<size=30>c</size></i></b>d",
                  "abcd",
                  {{0, {std::nullopt, true}}, {1, {std::nullopt, true, true}}, {2, {std::nullopt, true, true, 30}}}},
        ParseCase{"InnerColourWins",
                  "<color=red>a<color=#25FF00>b</color>c</color>",
                  "abc",
                  {{0, {Red}}, {1, {Green}}, {2, {Red}}}},
        ParseCase{"UnclosedTagStaysLiteral", "<b>abc", "<b>abc", {}},
        ParseCase{"StrayClosingTagStaysLiteral", "abc</b>", "abc</b>", {}},
        ParseCase{"UnknownTagStaysLiteral", "<u>x</u>", "<u>x</u>", {}},
        ParseCase{"BadColourStaysLiteral", "<color=#12345>x</color>", "<color=#12345>x</color>", {}},
        ParseCase{"UnknownColourNameStaysLiteral", "<color=reddish>x</color>", "<color=reddish>x</color>", {}},
        ParseCase{"BadSizeStaysLiteral", "<size=0>x</size><size=a>y</size>", "<size=0>x</size><size=a>y</size>", {}},
        ParseCase{"LoneAngleBracket", "1 < 2 <b>3</b>", "1 < 2 3", {{6, {std::nullopt, true}}}},
        ParseCase{"CrossedTagsKeepTheInnerOpenerLiteral",
                  "<b>a<i>b</b>c</i>",
                  "a<i>bc</i>",
                  {{0, {std::nullopt, true}},
                   {1, {std::nullopt, true}},
                   {2, {std::nullopt, true}},
                   {3, {std::nullopt, true}},
                   {4, {std::nullopt, true}}}},
        ParseCase{"NonAsciiText",
                  "<color=red>مرحبا</color> 中文",
                  "مرحبا 中文",
                  {{0, {Red}}, {1, {Red}}, {2, {Red}}, {3, {Red}}, {4, {Red}}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(RichText, KeepsTagsAsTextWhenRichTextIsOff)
{
    const StyledText parsed = RichText::Parse("<b>x</b>", false);
    EXPECT_EQ(engine::text::EncodeUtf8(parsed.characters), "<b>x</b>");
    // Text without any active tag still has one style, the untagged one that all its characters
    // point to.
    EXPECT_EQ(parsed.styles.size(), 1u);
}

TEST(RichText, MapsEachCharacterToItsSourceByte)
{
    const StyledText parsed = RichText::Parse("<b>é</b>z");
    ASSERT_EQ(parsed.sourceOffsets.size(), 2u);
    // Offsets count the bytes of removed tags too, so the three bytes of "<b>" put the first
    // character at 3.
    EXPECT_EQ(parsed.sourceOffsets[0], 3u);
    EXPECT_EQ(parsed.sourceOffsets[1], 9u);  // "é" takes two bytes, "</b>" four
}

TEST(RichText, ParsesColourValues)
{
    // Six hex digits leave alpha at 255. The parentheses around the expected colour keep the
    // commas between its braces from splitting the macro's arguments.
    EXPECT_EQ(RichText::ParseColor("#a5bbff"), (Color32{0xA5, 0xBB, 0xFF, 255}));
    EXPECT_EQ(RichText::ParseColor("LightBlue"), (Color32{173, 216, 230, 255}));
    // Bad input gives an empty result and not some fallback colour, which lets the parser keep
    // such a tag as text.
    EXPECT_EQ(RichText::ParseColor("#GG0000"), std::nullopt);
    EXPECT_EQ(RichText::ParseColor(""), std::nullopt);
}

}  // namespace
