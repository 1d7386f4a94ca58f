/*
 * Implements calendar dates, time spans, their text forms and the replaceable wall clock, all on
 * one signed count of 100-nanosecond ticks. A date counts ticks from 0001-01-01; year, month and
 * day are derived on demand and turned back into ticks after calendar arithmetic. Both ToString
 * families feed one format walker, each passing a callback that writes its own fields. Parsing
 * first matches the shape of the text, then leaves range checks to the same validation that the
 * constructor uses.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

// Leap days make up the difference from 365 per year: 97 in 400 years, 24 in a century whose last
// year is not leap, 1 in four years.
constexpr std::int64_t DaysPer400Years = 146097;
constexpr std::int64_t DaysPer100Years = 36524;
constexpr std::int64_t DaysPer4Years = 1461;
constexpr std::int64_t DaysPerYear = 365;

// Entry m - 1 holds the days before month m, and the last entry the whole year. That extra entry
// lets DaysInMonth subtract neighbours for December and ends the month search in ToCivil.
constexpr std::array<int, 13> DaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysBeforeMonthLeap = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};

// Borrowed, not owned: an installed clock must outlive its use here. Null selects the system
// clock.
const WallClock* installedClock = nullptr;

class SystemWallClock final : public WallClock
{
public:
    DateTime UtcNow() const override
    {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count());
    }

    DateTime Now() const override
    {
        // Local time is UTC plus the zone's offset at this moment, daylight saving included. West
        // of Greenwich the offset is negative.
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        return UtcNow().AddTicks(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
    }
};

const WallClock& Clock()
{
    // Built on first use, so asking for the time during static initialisation works too.
    static const SystemWallClock system;
    return installedClock != nullptr ? *installedClock : system;
}

// Counts whole days from 0001-01-01 to 1 January of the given year, adding the leap days of the
// years already past. For 2001, y is 2000: 730000 + 500 - 20 + 5 = 730485.
std::int64_t DaysBeforeYear(int year)
{
    const std::int64_t y = year - 1;
    return y * DaysPerYear + y / 4 - y / 100 + y / 400;
}

const std::array<int, 13>& MonthTable(int year)
{
    return DateTime::IsLeapYear(year) ? DaysBeforeMonthLeap : DaysBeforeMonth;
}

// Second 60 is refused, so leap seconds cannot be represented.
bool ValidParts(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Does no checking, and a bad month would index outside the table, so callers validate first. 1
// March 2000 gives 730119 + 60 + 1 - 1 = 730179 days.
std::int64_t PartsToTicks(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const std::int64_t days = DaysBeforeYear(year) + MonthTable(year)[static_cast<std::size_t>(month - 1)] + day - 1;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// The width is a minimum: 7 at width 2 gives "07", but 123 stays "123".
void AppendPadded(std::string& out, std::int64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Fraction of a second to `count` digits (truncated); without trailing zeros when `trim`.
void AppendFraction(std::string& out, std::int64_t ticksOfSecond, int count, bool trim)
{
    // The input has seven decimal places, so each missing digit costs one division: 1234567 at
    // count 3 becomes 123.
    std::int64_t value = ticksOfSecond;
    for (int i = count; i < 7; ++i)
        value /= 10;
    // Built apart from out, so trimming zeros cannot eat digits written earlier.
    std::string digits;
    AppendPadded(digits, value, count);
    if (trim) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        // A fraction that trims to nothing takes its separating point with it.
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
    }
    out += digits;
}

// Needs at inside the format. The result is then at least 1, which keeps the format walker moving
// forward.
int RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return static_cast<int>(end - at);
}

// Copies a quoted literal starting at the opening quote; returns the index after the closing one.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t at)
{
    const char quote = format[at];
    std::size_t i = at + 1;
    for (; i < format.size() && format[i] != quote; ++i) {
        // A backslash takes the next character literally, even the closing quote. As the last
        // character it is copied itself.
        if (format[i] == '\\' && i + 1 < format.size()) ++i;
        out += format[i];
    }
    // An unclosed literal runs to the end of the format.
    return i < format.size() ? i + 1 : i;
}

// An empty result means the letter names no standard pattern. Quoting inside the patterns protects
// literal letters: the M in GMT would otherwise print the month. The Z and GMT endings are plain
// text, and no zone conversion goes with them.
std::string_view StandardDatePattern(char letter)
{
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'M':
    case 'm':
        return "MMMM dd";
    case 'Y':
    case 'y':
        return "yyyy MMMM";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'R':
    case 'r':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default:
        return {};
    }
}

// A small cursor over date text for the parser.
struct Scanner
{
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // Moves only on a match, so a parser can try one separator and then another at the same place.
    bool Skip(char c)
    {
        if (Done() || text[at] != c) return false;
        ++at;
        return true;
    }
    // Reads 1..maxDigits decimal digits; returns the count read (0 when none).
    int Number(int maxDigits, int& value)
    {
        value = 0;
        int count = 0;
        while (!Done() && count < maxDigits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        return count;
    }
};

struct TimeParts
{
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
};

// "H:mm[:ss[.fffffff]]".
bool ParseTime(Scanner& scan, TimeParts& time)
{
    // The hour may have one digit, the minute needs two. Only the shape is tested here; 99:99
    // passes and is refused later by TryCreate.
    if (scan.Number(2, time.hour) == 0 || !scan.Skip(':') || scan.Number(2, time.minute) != 2) return false;
    if (!scan.Skip(':')) return true;
    if (scan.Number(2, time.second) != 2) return false;
    if (!scan.Skip('.')) return true;
    int digits = 0;
    while (!scan.Done() && scan.text[scan.at] >= '0' && scan.text[scan.at] <= '9') {
        // Beyond seven digits the tick resolution ends; the rest is dropped.
        if (digits < 7) time.fractionTicks = time.fractionTicks * 10 + (scan.text[scan.at] - '0');
        ++digits;
        ++scan.at;
    }
    if (digits == 0) return false;
    // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5000000.
    for (int i = digits; i < 7; ++i)
        time.fractionTicks *= 10;
    return true;
}

struct DateParts
{
    int year = 0, month = 0, day = 0;
};

// "yyyy-MM-dd", "yyyy/M/d" or "M/d/yyyy".
bool ParseDate(Scanner& scan, DateParts& date)
{
    int first = 0;
    // The number of leading digits picks the layout: four mean the year comes first, one or two
    // mean the month does.
    const int firstDigits = scan.Number(4, first);
    if (firstDigits == 4) {
        date.year = first;
        if (scan.Skip('-')) {
            // Dashes demand two-digit months and days, while slashes also accept one: "2024-1-5"
            // fails, "2024/1/5" passes.
            return scan.Number(2, date.month) == 2 && scan.Skip('-') && scan.Number(2, date.day) == 2;
        }
        return scan.Skip('/') && scan.Number(2, date.month) > 0 && scan.Skip('/') && scan.Number(2, date.day) > 0;
    }
    if (firstDigits == 0 || firstDigits > 2) return false;
    date.month = first;
    return scan.Skip('/') && scan.Number(2, date.day) > 0 && scan.Skip('/') && scan.Number(4, date.year) == 4;
}

// Walks a custom format: quoted text and escapes are copied, each run of one letter goes to `field`.
template <class Field>
std::string FormatCustom(std::string_view format, Field field)
{
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            i = AppendQuoted(out, format, i);
            continue;
        }
        // A backslash copies the next character. A percent sign is just dropped, which lets "%d"
        // mean the day field alone, since a lone "d" is a standard pattern.
        if (c == '\\' || c == '%') {
            if (c == '\\' && i + 1 < format.size()) out += format[i + 1];
            i += c == '\\' ? 2 : 1;
            continue;
        }
        const int run = RunLength(format, i);
        field(out, c, run);
        i += static_cast<std::size_t>(run);
    }
    return out;
}
}  // namespace

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit)
{
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 as a double; anything at or beyond it (or NaN) has no tick count.
    constexpr double Limit = 9223372036854775808.0;
    // Written as a negated range so that NaN, which fails every comparison, also throws. It must
    // come before the cast, which is undefined for values out of range.
    if (!(ticks > -Limit && ticks < Limit)) throw std::out_of_range("TimeSpan overflow: the span is NaN or too long");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const
{
    // Negating in unsigned arithmetic also handles the most negative count, whose magnitude does
    // not fit in a signed 64-bit integer.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto days = static_cast<std::int64_t>(magnitude / TicksPerDay);
    const auto hours = static_cast<std::int64_t>(magnitude / TicksPerHour % 24);
    const auto minutes = static_cast<std::int64_t>(magnitude / TicksPerMinute % 60);
    const auto seconds = static_cast<std::int64_t>(magnitude / TicksPerSecond % 60);
    const auto fraction = static_cast<std::int64_t>(magnitude % TicksPerSecond);
    // The standard form adds days and fraction only when nonzero: 1 day, 2 hours, 3 minutes and
    // 4.5 seconds gives "1.02:03:04.5000000".
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string out;
        if (ticks < 0) out += '-';
        if (days != 0) {
            out += std::to_string(days);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction != 0) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        return out;
    }
    // Custom formats see the magnitude only: minus ninety minutes under "h:mm" prints "1:30", so a
    // caller wanting the sign must write it.
    return FormatCustom(format, [&](std::string& out, char c, int run) {
        switch (c) {
        case 'd':
            AppendPadded(out, days, run);
            break;
        case 'h':
            AppendPadded(out, hours, run > 1 ? 2 : 1);
            break;
        case 'm':
            AppendPadded(out, minutes, run > 1 ? 2 : 1);
            break;
        case 's':
            AppendPadded(out, seconds, run > 1 ? 2 : 1);
            break;
        case 'f':
        case 'F':
            AppendFraction(out, fraction, run > 7 ? 7 : run, c == 'F');
            break;
        default:
            out.append(static_cast<std::size_t>(run), c);
            break;
        }
    });
}

// Keeps the rule the calendar code relies on: a tick count is never negative nor past MaxTicks.
DateTime::DateTime(std::int64_t ticks) : ticks(ticks)
{
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks outside years 1 to 9999");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (!ValidParts(year, month, day, hour, minute, second, millisecond))
        throw std::invalid_argument("DateTime parts out of range; use DateTime::TryCreate for unchecked data");
    ticks = PartsToTicks(year, month, day, hour, minute, second, millisecond);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond)
{
    if (!ValidParts(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(PartsToTicks(year, month, day, hour, minute, second, millisecond));
}

DateTime DateTime::Now() { return Clock().Now(); }

DateTime DateTime::UtcNow() { return Clock().UtcNow(); }

// Takes effect for the next Now or UtcNow call. Passing null brings back the system clock.
void DateTime::SetClock(const WallClock* clock) { installedClock = clock; }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month)
{
    // A length of 0 makes validation refuse any day in a month that does not exist.
    if (month < 1 || month > 12) return 0;
    const auto& table = MonthTable(year);
    return table[static_cast<std::size_t>(month)] - table[static_cast<std::size_t>(month - 1)];
}

DateTime::Civil DateTime::ToCivil() const
{
    // Peels off whole cycles of 400, 100, 4 and 1 years, largest first, leaving a zero-based day
    // of the year.
    std::int64_t days = ticks / TimeSpan::TicksPerDay;
    const std::int64_t n400 = days / DaysPer400Years;
    days -= n400 * DaysPer400Years;
    // The final leap day makes the last century one day longer: day 146096 divides to 4, a century
    // too far.
    std::int64_t n100 = days / DaysPer100Years;
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    days -= n100 * DaysPer100Years;
    // Needs no cap, as at most 36524 days remain and 25 blocks would take 36525.
    const std::int64_t n4 = days / DaysPer4Years;
    days -= n4 * DaysPer4Years;
    // Day 1460 of a four-year block divides to 4 in the same way. Capped at 3, it leaves 365,
    // which is 31 December of the leap year.
    std::int64_t n1 = days / DaysPerYear;
    if (n1 == 4) n1 = 3;  // the last day of a leap year
    days -= n1 * DaysPerYear;
    const int year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    const auto& table = MonthTable(year);
    int month = 1;
    while (days >= table[static_cast<std::size_t>(month)])
        ++month;
    return {year, month, static_cast<int>(days - table[static_cast<std::size_t>(month - 1)] + 1)};
}

// Each of these part getters repeats the whole conversion, so code needing several parts should
// hold one Civil, as ToString does.
int DateTime::Year() const { return ToCivil().year; }

int DateTime::Month() const { return ToCivil().month; }

int DateTime::Day() const { return ToCivil().day; }

// The added day makes Monday 1 and Sunday 0, the order of DayNames.
engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

// Counts from 1: 1 March in a leap year is 60 + 1 = 61.
int DateTime::DayOfYear() const
{
    const Civil civil = ToCivil();
    return MonthTable(civil.year)[static_cast<std::size_t>(civil.month - 1)] + civil.day;
}

DateTime DateTime::AddTicks(std::int64_t value) const
{
    // Tested before adding, so a large positive value is caught without overflowing the sum.
    if ((value > 0 && ticks > MaxTicks - value) || (value < 0 && ticks < -value))
        throw std::out_of_range("DateTime arithmetic left years 1 to 9999");
    return DateTime(ticks + value);
}

DateTime DateTime::AddMonths(int months) const
{
    const Civil civil = ToCivil();
    // Months are counted in one line, with January of year 1 at 12. The 64-bit type leaves room
    // for extreme arguments.
    const std::int64_t monthIndex = std::int64_t(civil.year) * 12 + (civil.month - 1) + months;
    if (monthIndex < 12 || monthIndex >= 10000 * 12)
        throw std::out_of_range("DateTime::AddMonths left years 1 to 9999");
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    // A day past the end of the new month moves back to its last day: 31 January 2024 plus one
    // month is 29 February. Subtracting the month again gives 29 January, so the step is not
    // reversible.
    const int day = std::min(civil.day, DaysInMonth(year, month));
    return DateTime(PartsToTicks(year, month, day, 0, 0, 0, 0) + ticks % TimeSpan::TicksPerDay);
}

std::string DateTime::ToString(std::string_view format) const
{
    // Recurses once, as the patterns are longer than one letter. A single letter with no pattern,
    // such as "H", goes on as a custom format.
    if (format.size() == 1 && !StandardDatePattern(format[0]).empty()) return ToString(StandardDatePattern(format[0]));
    if (format.empty()) return ToString("G");
    const Civil civil = ToCivil();
    const std::int64_t fraction = ticks % TimeSpan::TicksPerSecond;
    return FormatCustom(format, [&](std::string& out, char c, int run) {
        switch (c) {
        case 'y':
            // Short runs drop the century: 2005 prints "5" for "y" and "05" for "yy".
            if (run <= 2) {
                AppendPadded(out, civil.year % 100, run);
            } else {
                AppendPadded(out, civil.year, run);
            }
            break;
        case 'M':
            if (run <= 2) {
                AppendPadded(out, civil.month, run);
            } else {
                const std::string_view name = MonthNames[static_cast<std::size_t>(civil.month - 1)];
                out += run == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'd':
            if (run <= 2) {
                AppendPadded(out, civil.day, run);
            } else {
                const std::string_view name = DayNames[static_cast<std::size_t>(DayOfWeek())];
                out += run == 3 ? name.substr(0, 3) : name;
            }
            break;
        case 'H':
            AppendPadded(out, Hour(), run > 1 ? 2 : 1);
            break;
        case 'h':
            // The twelve-hour clock has no zero: hours 0 and 12 print 12, and 15 prints 3.
            AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, run > 1 ? 2 : 1);
            break;
        case 'm':
            AppendPadded(out, Minute(), run > 1 ? 2 : 1);
            break;
        case 's':
            AppendPadded(out, Second(), run > 1 ? 2 : 1);
            break;
        case 'f':
        case 'F':
            AppendFraction(out, fraction, run > 7 ? 7 : run, c == 'F');
            break;
        case 't':
            out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
            break;
        default:
            // Separators such as ':' and '/' arrive here and are copied as they stand.
            out.append(static_cast<std::size_t>(run), c);
            break;
        }
    });
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    Scanner scan{text};
    DateParts date;
    if (!ParseDate(scan, date)) return std::nullopt;
    TimeParts time;
    // A separator commits to a time, so "2024-01-05T" fails while the bare date passes as
    // midnight.
    if (scan.Skip('T') || scan.Skip(' ')) {
        while (scan.Skip(' ')) {}
        if (!ParseTime(scan, time)) return std::nullopt;
        // An optional Z is accepted and ignored; the time is kept as written.
        scan.Skip('Z');
    }
    // Leftover text refuses the whole input, so "12:30 PM" and zone offsets do not parse.
    if (!scan.Done()) return std::nullopt;
    // Values are checked here: 2024-02-30 has the right shape but yields nothing.
    const std::optional<DateTime> day = TryCreate(date.year, date.month, date.day, time.hour, time.minute, time.second);
    if (!day) return std::nullopt;
    // Added as ticks because TryCreate takes nothing finer than milliseconds.
    return day->AddTicks(time.fractionTicks);
}

// Bad text is logged and becomes year 1 rather than an exception. Callers who must tell that from
// a real date need TryParse.
DateTime DateTime::Parse(std::string_view text)
{
    if (const std::optional<DateTime> parsed = TryParse(text)) return *parsed;
    Log::Error("Date-time \"" + std::string(text) + "\" does not parse; using 0001-01-01 00:00:00 instead.");
    return DateTime();
}

}  // namespace engine
