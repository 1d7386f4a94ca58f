#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};

/// A signed duration in 100-nanosecond ticks.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond)
    {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // Truncated to whole ticks. NaN or a span beyond the tick range is a programming error (std::out_of_range).
    static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks; }
    // Components, truncated towards zero: all negative for a negative span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    /// Custom format of the span's magnitude (no sign): d..dddddddd days, h/hh hours of the day, m/mm, s/ss,
    /// f..fffffff fraction, F..FFFFFFF fraction without trailing zeros; '...' or "..." quote text and \ escapes one
    /// character, as in "mm\\:ss". Other characters are copied. "c" (or "") gives ToString().
    std::string ToString(std::string_view format) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other)
    {
        ticks += other.ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other)
    {
        ticks -= other.ticks;
        return *this;
    }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

private:
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

    std::int64_t ticks = 0;
};

class WallClock;

/// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00, proleptic Gregorian, years 1 to
/// 9999. It carries no time zone: Now() is local wall time, UtcNow() universal time. Leaving the year range is a
/// programming error (std::out_of_range).
class DateTime
{
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    /// Out-of-range parts are a programming error (std::invalid_argument); TryCreate checks data instead.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// Through the installed clock.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    /// The caller keeps `clock` alive while it is installed; nullptr returns to the system clock.
    static void SetClock(const WallClock* clock);

    static bool IsLeapYear(int year);
    /// 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    /// 1 to 366.
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(std::int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    // Fractions are kept to the tick (truncated).
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    /// Keeps the day when the target month has it, else the month's last day (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const { return ToString("G"); }
    /// Custom specifiers yyyy yy y MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF tt, with
    /// '/' and ':' as written, quoted text and \ escapes; or one standard letter: "o" ISO 8601 with seven fraction
    /// digits, "s" ISO 8601 to the second, "u", "d", "D", "t", "T", "g", "G", "f", "F", "M", "Y", "R".
    std::string ToString(std::string_view format) const;

    /// ISO 8601 ("2024-03-05", "2024-03-05T14:07:09", with a fraction, a trailing 'Z' or a space before the
    /// time), "yyyy/M/d H:mm[:ss]" and "M/d/yyyy H:mm[:ss]"; surrounding spaces ignored.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// As TryParse; text that does not parse logs an error and gives MinValue.
    static DateTime Parse(std::string_view text);

    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;
    friend constexpr bool operator==(DateTime a, DateTime b) = default;

private:
    struct Civil
    {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t ticks = 0;
};

/// The source of the current date and time; tests install a FixedWallClock.
class WallClock
{
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
};

/// A clock that stands still until set or advanced. Local time is UTC plus a fixed offset.
class FixedWallClock final : public WallClock
{
public:
    explicit FixedWallClock(DateTime now = DateTime(2000, 1, 1), TimeSpan utcOffset = TimeSpan())
        : now(now), utcOffset(utcOffset)
    {}

    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return now - utcOffset; }
    void Set(DateTime localNow) { now = localNow; }
    void Advance(TimeSpan by) { now += by; }
    void SetUtcOffset(TimeSpan offset) { utcOffset = offset; }

private:
    DateTime now;
    TimeSpan utcOffset;
};

}  // namespace engine
