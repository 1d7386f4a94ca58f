/*
 * Checks float colours, their byte form and HTML colour text. Color32 converts to and from Color,
 * and the parsing tests compare bytes so that float rounding does not matter. Where values are
 * clamped or rounded differs between operations, and the expected numbers pin this down.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {
using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(Color, ArithmeticLerpAndPresets)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // Addition does not clamp, so the two alphas of 1 add up to 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_NEAR(Color::Yellow().g, 0.92f, 0.01f);
    EXPECT_NEAR(Color(1, 1, 1).Grayscale(), 1.0f, 1e-6f);
}

TEST(Color, ConvertsToBytesWithClampAndRounding)
{
    const Color32 bytes(Color(0.5f, 1.5f, -1.0f, 0.2f));
    EXPECT_EQ(bytes, Color32(128, 255, 0, 51));  // 127.5 rounds to even
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    // The byte Lerp truncates 127.5 to 127, whereas converting from a float colour rounds it to
    // 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    // The factor may pass 1, but the result 400 is limited to 255 rather than wrapping round.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 0, 0, 0), 2.0f).r, 255);
}

struct ParseCase
{
    std::string_view text;
    std::optional<Color32> expected;
};

TEST(ColorUtility, ParsesHtmlColours)
{
    // Short forms double each digit, so 8 becomes 0x88 = 136, and a missing alpha means 255. Names
    // ignore case, and hex digits need the leading #.
    const ParseCase cases[] = {
        {"#FF8000", Color32(255, 128, 0, 255)},
        {"#ff800080", Color32(255, 128, 0, 128)},
        {"#F80", Color32(255, 136, 0, 255)},
        {"#F808", Color32(255, 136, 0, 136)},
        {"red", Color32(255, 0, 0, 255)},
        {"Orange", Color32(255, 165, 0, 255)},
        {"lime", Color32(0, 255, 0, 255)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"", std::nullopt},
        {"notacolour", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<Color> parsed = ColorUtility::TryParseHtmlString(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(Color32(*parsed), *c.expected) << c.text;
        }
    }
}

TEST(ColorUtility, WritesUpperCaseHex)
{
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0)), "0000FF00");
    // Every byte must survive the trip through float and back unchanged.
    const Color original = *ColorUtility::TryParseHtmlString("#3A7BC4D2");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(original), "3A7BC4D2");
}

}  // namespace
