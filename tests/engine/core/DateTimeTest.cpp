/*
 * Compares calendar arithmetic, text output and parsing with fixed expected values, mostly through
 * tables whose rows run through one shared loop. Moments and spans meet at tick precision, so most
 * expectations are exact equalities rather than tolerances. Bad input is checked on two paths:
 * constructors and arithmetic throw, while the Try functions return an empty optional. The
 * installed clock is state that outlives a test, so the test that replaces it must put it back.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Format.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace {
using engine::DateTime;
using engine::DayOfWeek;
using engine::FixedWallClock;
using engine::TimeSpan;

TEST(DateTime, PartsOfALeapDay)
{
    const DateTime moment(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(moment.Year(), 2024);
    EXPECT_EQ(moment.Month(), 2);
    EXPECT_EQ(moment.Day(), 29);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 45);
    EXPECT_EQ(moment.Second(), 30);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Thursday);
    // Days count from 1: 31 in January plus 29 in February make 60.
    EXPECT_EQ(moment.DayOfYear(), 60);
    EXPECT_EQ(moment.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(moment.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    // A tick is 100 ns, so a millisecond holds 10,000 of them. Adding 9999 to .999 reaches the
    // last tick of year 9999, and one more would leave the range.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
}

struct AddCase
{
    DateTime start;
    // A plain function pointer lets each row carry its own operation and argument. Lambdas convert
    // to it only while they capture nothing.
    DateTime (*step)(DateTime);
    DateTime expected;
};

TEST(DateTime, ArithmeticCrossesMonthAndLeapYearBoundaries)
{
    // The rows cover three rules. A century is a leap year only when divisible by 400, so 2000 has
    // a 29 February and 1900 does not. Adding months or years clamps the day to the target month
    // and keeps the time: 31 January 2024 08:00 plus one month is 29 February 08:00. Fractions
    // carry into smaller units, so 90.5 minutes become 1:30:30.
    const AddCase cases[] = {
        {DateTime(2023, 12, 31, 23), [](DateTime d) { return d.AddHours(2); }, DateTime(2024, 1, 1, 1)},
        {DateTime(2024, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(2023, 3, 1)},
        {DateTime(2000, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(2000, 2, 29)},
        {DateTime(1900, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(1900, 3, 1)},
        {DateTime(2024, 3, 1), [](DateTime d) { return d.AddSeconds(-1); }, DateTime(2024, 2, 29, 23, 59, 59)},
        {DateTime(2024, 1, 31, 8), [](DateTime d) { return d.AddMonths(1); }, DateTime(2024, 2, 29, 8)},
        {DateTime(2023, 1, 31), [](DateTime d) { return d.AddMonths(1); }, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), [](DateTime d) { return d.AddMonths(-1); }, DateTime(2024, 2, 29)},
        {DateTime(2024, 1, 15), [](DateTime d) { return d.AddMonths(-2); }, DateTime(2023, 11, 15)},
        {DateTime(2024, 2, 29), [](DateTime d) { return d.AddYears(1); }, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 1), [](DateTime d) { return d.AddMinutes(90.5); }, DateTime(2024, 5, 1, 1, 30, 30)},
        {DateTime(2024, 5, 1), [](DateTime d) { return d + TimeSpan(1, 0, 0, 0); }, DateTime(2024, 5, 2)},
    };
    for (const AddCase& c : cases)
        EXPECT_EQ(c.step(c.start), c.expected) << c.start.ToString();

    // Noon on 28 February to midnight on 1 March is 12 hours plus the whole leap day, 36 in all.
    // TotalHours gives the full length, while Days and Hours split it into 1 and 12.
    const TimeSpan gap = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12);
    EXPECT_DOUBLE_EQ(gap.TotalHours(), 36.0);
    EXPECT_EQ(gap.Days(), 1);
    EXPECT_EQ(gap.Hours(), 12);
    EXPECT_LT(DateTime(2024, 2, 28), DateTime(2024, 3, 1));
}

TEST(DateTime, LeavingTheRangeOrBadPartsIsAProgrammingError)
{
    // Impossible parts raise invalid_argument, whereas arithmetic that leaves years 1 to 9999
    // raises out_of_range. TryCreate reports the same impossible date as an empty optional.
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::invalid_argument);
    EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue().AddDays(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
}

TEST(TimeSpan, ComponentsAndTotals)
{
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // 1 day, 2 hours and 3 minutes are 1440 + 120 + 3 = 1563 minutes; the remaining 4 s and 5 ms
    // are 4.005 s.
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1563.0 + 4.005 / 60.0);
    // Every component of a negative span carries the sign, so -1 min, -30 s and -500 ms add up to
    // -90.5 s. Duration drops the sign.
    const TimeSpan negative = TimeSpan::FromSeconds(-90.5);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromSeconds(90.5));
    // The exact product is 12345678.9 ticks; the partial tick is cut off, not rounded up.
    EXPECT_EQ(TimeSpan::FromSeconds(1.23456789).Ticks(), 12345678);
    // With three arguments the first is hours; with four or five it is days.
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_THROW((void)TimeSpan::FromDays(1e20), std::out_of_range);
}

struct SpanTextCase
{
    TimeSpan span;
    std::string_view format, text;
};

TEST(TimeSpan, CustomFormats)
{
    // The format itself sees a single backslash, which makes the next character literal, as single
    // quotes do for a run of text. Lower-case f digits are cut, not rounded: 61.239 s gives .23.
    // Upper-case F drops trailing zeros, and the point too when no digit is left. An empty format
    // acts like "c" and, unlike the custom ones, shows the sign.
    const SpanTextCase cases[] = {
        {TimeSpan::FromSeconds(125), "mm\\:ss", "02:05"},
        {TimeSpan::FromSeconds(3725), "hh\\:mm\\:ss", "01:02:05"},
        {TimeSpan::FromHours(25.5), "hh\\:mm", "01:30"},  // hours of the day, not total hours
        {TimeSpan::FromHours(25.5), "d\\.hh", "1.01"},
        {TimeSpan::FromSeconds(-65), "mm\\:ss", "01:05"},  // custom formats carry no sign
        {TimeSpan::FromSeconds(61.239), "m\\:ss\\.ff", "1:01.23"},
        {TimeSpan::FromSeconds(61), "ss\\.FF", "01"},
        {TimeSpan::FromSeconds(9), "'T-'s", "T-9"},
        {TimeSpan::FromHours(25.5), "c", "1.01:30:00"},
        {TimeSpan::FromSeconds(-65), "", "-00:01:05"},
        {TimeSpan::FromMilliseconds(1.5), "c", "00:00:00.0015000"},
    };
    for (const SpanTextCase& c : cases)
        EXPECT_EQ(c.span.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(engine::format::ToString(TimeSpan::FromSeconds(75), "mm\\:ss"), "01:15");
}

TEST(DateTime, Formats)
{
    // The added ticks are 0.1234567 s, giving seven different digits: "o" prints them all, "fff"
    // cuts them to 123 and formats without a fraction ignore them.
    const DateTime moment = DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1234567);
    EXPECT_EQ(moment.ToString("yyyy/MM/dd HH:mm:ss"), "2024/03/05 14:07:09");
    EXPECT_EQ(moment.ToString(), "03/05/2024 14:07:09");
    EXPECT_EQ(moment.ToString("o"), "2024-03-05T14:07:09.1234567");
    EXPECT_EQ(moment.ToString("s"), "2024-03-05T14:07:09");
    EXPECT_EQ(moment.ToString("ddd, d MMM yy h:mm tt"), "Tue, 5 Mar 24 2:07 PM");
    EXPECT_EQ(moment.ToString("dddd d MMMM"), "Tuesday 5 March");
    EXPECT_EQ(moment.ToString("HH:mm:ss.fff"), "14:07:09.123");
    // Midnight reads as 12 AM on the twelve-hour clock, and a zero fraction under FFF disappears
    // together with its point.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 7, 9).ToString("hh:mm:ss.FFF tt"), "12:07:09 AM");
    EXPECT_EQ(moment.ToString("'Day' d"), "Day 5");
    EXPECT_EQ(engine::format::ToString(moment, "yyyy-MM-dd"), "2024-03-05");
}

struct ParseCase
{
    std::string_view text;
    std::optional<DateTime> expected;
};

TEST(DateTime, ParsesIsoAndSlashedDates)
{
    const DateTime moment(2024, 3, 5, 14, 7, 9);
    // Outer spaces and a closing Z are accepted, and the Z leaves the hour unchanged. A fraction
    // is read by place, so .5 means 500 ms. Slashed dates are year first or month first, making
    // 3/5/2024 the fifth of March. A missing time means midnight. Parts out of range, trailing
    // text and a two-digit year give no value.
    const ParseCase cases[] = {
        {"2024-03-05T14:07:09", moment},
        {" 2024-03-05T14:07:09.1234567Z ", moment.AddTicks(1234567)},
        {"2024-03-05T14:07:09.5", moment.AddMilliseconds(500)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05 14:07", DateTime(2024, 3, 5, 14, 7)},
        {"2024/3/5 14:07:09", moment},
        {"2024/3/5 4:07:09", DateTime(2024, 3, 5, 4, 7, 9)},
        {"3/5/2024 14:07:09", moment},
        {"2024-02-30", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05T25:00:00", std::nullopt},
        {"2024-03-05T14:07:09 extra", std::nullopt},
        {"24-03-05", std::nullopt},
        {"", std::nullopt},
        {"garbage", std::nullopt},
    };
    // Two empty optionals compare equal and an empty one differs from any value, so one check
    // serves both accepted and refused texts.
    for (const ParseCase& c : cases)
        EXPECT_EQ(DateTime::TryParse(c.text), c.expected) << '"' << c.text << '"';

    // Only "o" keeps all seven fraction digits. The default format stops at seconds, so its round
    // trip uses the moment without a fraction.
    const DateTime precise = moment.AddTicks(7654321);
    EXPECT_EQ(DateTime::Parse(precise.ToString("o")), precise);
    EXPECT_EQ(DateTime::Parse(moment.ToString()), moment);
    // The capture has to exist before the failing call. Parse answers bad text with MinValue and a
    // logged error quoting it, not with an exception.
    testing_support::LogCapture log;
    EXPECT_EQ(DateTime::Parse("not a date"), DateTime::MinValue());
    EXPECT_TRUE(log.HasError("not a date"));
}

TEST(DateTime, NowComesFromTheInstalledClock)
{
    // The clock is set to local time, three hours ahead of UTC: 10:00 here is 07:00 there.
    FixedWallClock clock(DateTime(2024, 6, 1, 10), TimeSpan(3, 0, 0));
    DateTime::SetClock(&clock);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 10));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 6, 1, 7));
    // 10:00 plus 15 hours is 01:00 on the next day, so Today moves on and still reports midnight.
    clock.Advance(TimeSpan::FromHours(15));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 2));
    // The clock is a local variable installed by address, so it must be uninstalled before the
    // test returns, or later calls would read a dead object.
    DateTime::SetClock(nullptr);
    EXPECT_GT(DateTime::UtcNow(), DateTime(2020, 1, 1));
}

}  // namespace
