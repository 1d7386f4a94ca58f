/*
 * Checks number formatting and parsing against exact strings and values, independent of locale.
 * The fixed, percent, padded and general styles are tested directly first, then through ToString,
 * which picks one from a format string. Failures take two routes: an unknown format logs an error
 * and still yields general text, while unreadable input gives an empty optional. No state is
 * shared between the tests.
 */
#include "engine/core/Format.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {
namespace format = engine::format;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct FixedCase
{
    double value;
    int decimals;
    // Both are rounded alike; number also groups the thousands with commas.
    std::string_view fixed, number;
};

TEST(Format, FixedAndNumberRoundTiesAwayFromZero)
{
    // Ties leave zero, so 2.5 gives 3 where rounding to even would give 2. Only values that binary
    // stores exactly, such as 0.125, are real ties; 2.675f is stored as about 2.67499995 and goes
    // down. A negative that rounds to zero loses its sign, and 999.5 gains a digit and with it a
    // comma.
    const FixedCase cases[] = {
        {2.5, 0, "3", "3"},
        {3.5, 0, "4", "4"},
        {-2.5, 0, "-3", "-3"},
        {0.5, 0, "1", "1"},
        {0.125, 2, "0.13", "0.13"},
        {0.625, 2, "0.63", "0.63"},
        {1.005, 2, "1.00", "1.00"},  // the double lies just below 1.005
        {double(2.675f), 2, "2.67", "2.67"},
        {1234.5678, 2, "1234.57", "1,234.57"},
        {-1234.5, 2, "-1234.50", "-1,234.50"},
        {999.5, 0, "1000", "1,000"},
        {1234567.891, 1, "1234567.9", "1,234,567.9"},
        {-0.001, 2, "0.00", "0.00"},
        {0, 1, "0.0", "0.0"},
        {1e20, 0, "100000000000000000000", "100,000,000,000,000,000,000"},
        {NaN, 2, "NaN", "NaN"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(format::Fixed(c.value, c.decimals), c.fixed) << c.value;
        EXPECT_EQ(format::Number(c.value, c.decimals), c.number) << c.value;
    }
}

TEST(Format, PercentScalesExactly)
{
    EXPECT_EQ(format::Percent(0.5, 0), "50 %");
    EXPECT_EQ(format::Percent(0.1234, 1), "12.3 %");
    // 0.375 scales to exactly 37.5, a tie that goes up to 38.
    EXPECT_EQ(format::Percent(0.375, 0), "38 %");
    EXPECT_EQ(format::Percent(12.34567, 0), "1,235 %");
    EXPECT_EQ(format::Percent(-0.25, 0), "-25 %");
    EXPECT_EQ(format::Percent(-0.00001, 0), "0 %");
    EXPECT_EQ(format::Percent(0.0, 2), "0.00 %");
}

TEST(Format, PaddedIntegers)
{
    EXPECT_EQ(format::Padded(5, 2), "05");
    EXPECT_EQ(format::Padded(123, 2), "123");
    // The width counts digits only, so the minus sign comes on top of the three. Longer numbers
    // are never cut.
    EXPECT_EQ(format::Padded(-5, 3), "-005");
    EXPECT_EQ(format::Padded(0, 3), "000");
    // The smallest 64-bit value has no positive counterpart, so formatting it by plain negation
    // would overflow.
    EXPECT_EQ(format::Padded(std::numeric_limits<std::int64_t>::min(), 0), "-9223372036854775808");
}

struct GeneralCase
{
    float value;
    std::string_view text;
};

TEST(Format, GeneralFloatIsShortestRoundTrip)
{
    // The text is the shortest that reads back as the same float, which is why a third ends in 4.
    // Size alone does not decide on an exponent: 1e7 gets one, while the larger 12345678 needs all
    // eight of its digits and stays plain. Negative zero keeps its sign here, unlike in Fixed.
    const GeneralCase cases[] = {
        {0.1f, "0.1"},
        {100.0f, "100"},
        {-60.0f, "-60"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {1e7f, "1E+07"},
        {123456792.0f, "1.2345679E+08"},
        {3.14159274f, "3.1415927"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0001f, "0.0001"},
        {0.000015f, "1.5E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(format::General(c.value), c.text) << c.text;
    EXPECT_EQ(format::General(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(Format, GeneralDoubleSwitchesAtFifteenDigits)
{
    EXPECT_EQ(format::General(0.1), "0.1");
    // 1e14 written out has fifteen digits and stays plain; 1e15 would need sixteen and switches to
    // an exponent.
    EXPECT_EQ(format::General(1e14), "100000000000000");
    EXPECT_EQ(format::General(1e15), "1E+15");
    EXPECT_EQ(format::General(0.1 + 0.2), "0.30000000000000004");
}

TEST(Format, FormatStringsDispatch)
{
    EXPECT_EQ(format::ToString(3.14159f, "F2"), "3.14");
    EXPECT_EQ(format::ToString(3.14159f, "f0"), "3");
    EXPECT_EQ(format::ToString(0.1f, ""), "0.1");
    EXPECT_EQ(format::ToString(0.1f, "G"), "0.1");
    // The digits after G count significant figures, not decimals: five of them turn 1234.5678 into
    // 1234.6.
    EXPECT_EQ(format::ToString(1234.5678, "G5"), "1234.6");
    EXPECT_EQ(format::ToString(0.256, "P0"), "26 %");
    // E pads the exponent to three digits, where the general style uses two.
    EXPECT_EQ(format::ToString(1234.5, "E2"), "1.23E+003");
    EXPECT_EQ(format::ToString(5, "D2"), "05");
    EXPECT_EQ(format::ToString(7, "F1"), "7.0");
    EXPECT_EQ(format::ToString(1234567, "N0"), "1,234,567");
    EXPECT_EQ(format::ToString(-42, ""), "-42");
}

TEST(Format, UnknownFormatLogsAndFallsBackToGeneral)
{
    // Three ways to miss: D on a floating-point value, an unknown letter, and a precision that is
    // not a number. Each logs one error, hence the count of three.
    testing_support::LogCapture log;
    EXPECT_EQ(format::ToString(2.5, "D2"), "2.5");
    EXPECT_EQ(format::ToString(12, "Q1"), "12");
    EXPECT_EQ(format::ToString(1.5f, "Fx"), "1.5");
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(log.HasError("\"D2\""));
}

struct FloatParseCase
{
    std::string_view text;
    std::optional<float> value;
};

TEST(Format, ParseFloatIsInvariant)
{
    // The point is the only decimal separator, so "1,5" is refused. Values too large become
    // infinity and values too small become zero instead of failing. Digits may be absent on one
    // side of the point but not both, and an exponent needs its own.
    const FloatParseCase cases[] = {
        {" 1.5 ", 1.5f},      {"-2", -2.0f},         {"+3.25", 3.25f},      {".5", 0.5f},
        {"5.", 5.0f},         {"1e3", 1000.0f},      {"1E-2", 0.01f},       {"1e50", Inf},
        {"-1e50", -Inf},      {"1e-50", 0.0f},       {"Infinity", Inf},     {"-infinity", -Inf},
        {"", std::nullopt},   {"abc", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt},
        {"e5", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"1e", std::nullopt},
        {".", std::nullopt},
    };
    for (const FloatParseCase& c : cases)
        EXPECT_EQ(format::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    // NaN never equals itself, so it cannot be a table row and needs isnan.
    EXPECT_TRUE(std::isnan(*format::ParseFloat("NaN")));
    EXPECT_EQ(format::ParseDouble("0.1"), 0.1);
}

TEST(Format, ParseIntAndBool)
{
    // The minimum is written as a subtraction because 2147483648 alone does not fit an int. That
    // number as text is refused, not wrapped, and a sign must touch its digits.
    const std::pair<std::string_view, std::optional<int>> ints[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& [text, value] : ints)
        EXPECT_EQ(format::ParseInt(text), value) << '"' << text << '"';
    EXPECT_EQ(format::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());

    EXPECT_EQ(format::ParseBool("True"), true);
    EXPECT_EQ(format::ParseBool(" false "), false);
    EXPECT_EQ(format::ParseBool("TRUE"), true);
    // Only the words true and false count, in any case; anything else gives no value rather than
    // false.
    EXPECT_EQ(format::ParseBool("1"), std::nullopt);
    EXPECT_EQ(format::ParseBool("yes"), std::nullopt);
}

}  // namespace
