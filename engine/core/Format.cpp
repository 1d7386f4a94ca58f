/*
 * Turns numbers into text in culture-independent formats and reads such text back. On the way out,
 * a ToString overload parses the format string into a Spec, and its letter picks a writer. The
 * writers take digits from std::to_chars on the absolute value and rearrange them as plain
 * strings, adding the sign last or passing it to the layout step. On the way in, text is trimmed
 * and checked before std::from_chars converts it, and a failure comes back as nullopt. The
 * functions share no mutable state; a bad format is logged and still yields text.
 */
#include "engine/core/Format.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::format {
namespace {

// Bounds both the precision a format string may ask for and the decimals passed directly to the
// writers, which keeps their fixed-size buffers large enough.
constexpr int MaxDecimals = 99;

// Out-of-range requests are pulled in rather than rejected: -1 becomes 0 and 120 becomes 99.
int ClampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > MaxDecimals ? MaxDecimals : decimals; }

// True when rounding `magnitude` to `decimals` places lands exactly halfway: its lowest set bit is worth
// 2^-(decimals + 1), which makes magnitude * 10^decimals an odd number of halves.
bool IsDecimalTie(double magnitude, int decimals)
{
    // Zero has no lowest set bit to look for, and infinities and NaN have no usable exponent, so
    // they leave before frexp.
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return false;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    // frexp gives a fraction in [0.5, 1), so scaling by 2^53 makes every significant bit of the
    // double part of an integer, with nothing lost in the cast.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // For 2.5 the fraction is 0.625 and the exponent 2; the mantissa is 5 * 2^50, so the lowest
    // bit is 2 - 53 + 50 = -1. That equals -(0 + 1), hence a tie at 0 decimals.
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    return lowestBit == -(decimals + 1);
}

// Digits of |value| with `decimals` places, ties away from zero.
std::string FixedMagnitude(double magnitude, int decimals)
{
    // to_chars rounds ties to even; a tie nudged one step outwards rounds away from zero instead.
    if (IsDecimalTie(magnitude, decimals))
        magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
    // The largest double has 309 whole digits; with the point and the 101 places Percent can ask
    // for, that is 411 characters, so to_chars has room and its error code isn't checked.
    std::array<char, 512> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// Tells whether rounded text shows zero. Points and commas are ignored, so it works on grouped
// text too.
bool AllZeroDigits(std::string_view digits) { return digits.find_first_of("123456789") == std::string_view::npos; }

// Expects unsigned digits, since a leading '-' would be counted as a digit. Only the part before
// the point is grouped.
std::string GroupThousands(std::string_view digits)
{
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234567" at i = 1 (6
        // left) and i = 4 (3 left), giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) text += ',';
        text += whole[i];
    }
    if (point != std::string_view::npos) text += digits.substr(point);
    return text;
}

// Call only for a non-finite value: anything that is neither NaN nor negative is written as
// "Infinity".
std::string SpecialValue(double value)
{
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string FixedOrGrouped(double value, int decimals, bool grouped)
{
    if (!std::isfinite(value)) return SpecialValue(value);
    std::string digits = FixedMagnitude(std::fabs(value), ClampDecimals(decimals));
    if (grouped) digits = GroupThousands(digits);
    // The sign is decided after rounding, so -0.001 at 2 decimals gives "0.00" and not "-0.00".
    const bool negative = std::signbit(value) && !AllZeroDigits(digits);
    return negative ? "-" + digits : digits;
}

// Lays out significant digits as general text. The value is 0.<digits> * 10^scale.
std::string LayOutGeneral(bool negative, std::string_view digits, int scale, int maxDigits)
{
    // pointAt is the number of digits before the decimal point; zero or less means the number
    // starts with "0." and that many extra zeros.
    std::string text = negative ? "-" : "";
    int pointAt = scale;
    // With digits "1" and a limit of 7, scale 8 (ten million) goes scientific as "1E+07". At the
    // low end, 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes
    // "1E-05".
    const bool scientific = pointAt > maxDigits || pointAt < -3;
    if (scientific) pointAt = 1;
    std::size_t next = 0;
    if (pointAt > 0) {
        // Dropped trailing zeros are put back here: digits "12" with scale 4 give "1200".
        for (int i = 0; i < pointAt; ++i)
            text += next < digits.size() ? digits[next++] : '0';
    } else {
        text += '0';
    }
    // No point is written when the whole part used up all digits, so 1200 doesn't end in a bare
    // ".".
    if (next < digits.size() || pointAt < 0) {
        text += '.';
        for (int i = pointAt; i < 0; ++i)
            text += '0';
        text.append(digits.substr(next));
    }
    if (scientific) {
        // The scale counts from 0.<digits>, while scientific text has one digit before the point,
        // hence one less. The exponent gets at least two digits.
        const int exponent = scale - 1;
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    }
    return text;
}

// Splits to_chars scientific output "d.ddde+XX" into significant digits (trailing zeros dropped) and a scale.
void SplitScientific(std::string_view text, std::string& digits, int& scale)
{
    const std::size_t e = text.find('e');
    digits.clear();
    for (const char c : text.substr(0, e))
        if (c != '.') digits += c;
    // One digit is always kept, so the result is never empty. "1.50e+03" gives digits "15" and
    // scale 4, that is 0.15 * 10^4.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus sign has to be skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    scale = exponent + 1;
}

// Stays a template so that to_chars sees the original type: 0.1f gives "0.1", but widened to
// double first it would give 0.10000000149011612.
template <typename T>
std::string GeneralShortest(T value, int minMaxDigits)
{
    if (!std::isfinite(value)) return SpecialValue(static_cast<double>(value));
    // Zero is answered here, and unlike in the fixed formats a negative zero keeps its sign.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    std::string digits;
    int scale = 0;
    SplitScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())), digits,
                    scale);
    // The limit grows with the value's own digits: the float 12345678 has 8 and prints in full,
    // while ten million has one significant digit and falls under the minimum of 7.
    const int maxDigits = std::max(static_cast<int>(digits.size()), minMaxDigits);
    return LayOutGeneral(std::signbit(value), digits, scale, maxDigits);
}

// "G<precision>": rounds to that many significant digits.
std::string GeneralWithPrecision(double value, int precision)
{
    if (!std::isfinite(value)) return SpecialValue(value);
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::array<char, 512> buffer{};
    // Scientific form has one digit before the point, so precision - 1 decimals give precision
    // significant digits. Precision must be at least 1; the ToString overloads handle lower values
    // before coming here. 1234 with "G2" gives "1.2E+03".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, ClampDecimals(precision) - 1);
    std::string digits;
    int scale = 0;
    SplitScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())), digits,
                    scale);
    return LayOutGeneral(std::signbit(value), digits, scale, precision);
}

std::string Exponential(double value, int decimals)
{
    if (!std::isfinite(value)) return SpecialValue(value);
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, ClampDecimals(decimals));
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    // Only the part before 'e' is tested for zero, because the exponent has digits of its own.
    std::string out = std::signbit(value) && !AllZeroDigits(text.substr(0, e)) ? "-" : "";
    out.append(text.substr(0, e));
    out += 'E';
    out += text[e + 1];
    // Three exponent digits, as the standard "E" format writes them.
    const std::string_view exponent = text.substr(e + 2);
    // to_chars writes two or three exponent digits, so 1234.5 at 2 decimals turns "1.23e+03" into
    // "1.23E+003". The min keeps the unsigned subtraction from wrapping.
    out.append(3 - std::min<std::size_t>(3, exponent.size()), '0');
    out.append(exponent);
    return out;
}

// A parsed standard format. The defaults describe an empty format string, which means the general
// form.
struct Spec
{
    char letter = 'G';
    // -1 means no precision was given, which lets each letter apply its own default.
    int precision = -1;
    bool valid = true;
};

Spec ParseSpec(std::string_view format)
{
    Spec spec;
    if (format.empty()) return spec;
    spec.letter = static_cast<char>(format[0] >= 'a' && format[0] <= 'z' ? format[0] - 'a' + 'A' : format[0]);
    if (format.size() > 1) {
        int precision = 0;
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // The rest of the text must be one number with nothing after it: "F2" passes, while "F2x",
        // "yyyy" and "F100" are invalid.
        spec.valid = error == std::errc() && end == format.data() + format.size() && precision <= MaxDecimals;
        spec.precision = precision;
    }
    return spec;
}

void ReportBadFormat(std::string_view format)
{
    Log::Error("Unknown number format \"" + std::string(format) + "\"; writing the general form instead.");
}

// Returns a view into the caller's text, so nothing is copied. Text made only of whitespace gives
// an empty view, which the parsers then refuse.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view Spaces = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(Spaces);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(Spaces);
    return text.substr(first, last - first + 1);
}

// Only `a` is lowered, so `b` must be given in lower case. Just ASCII letters are folded,
// independent of locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char ca = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (ca != b[i]) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the decimal number grammar: digits, optional point, at least one digit, optional exponent.
bool IsDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    int digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    // "3." and ".5" both pass, but a lone "." has no digit and is refused.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

// For a number from_chars found out of range: whether it overflowed (rather than underflowed).
bool Overflows(std::string_view number)
{
    // Expects unsigned text that already passed IsDecimalNumber. from_chars reports both
    // directions with the same error, so the decimal position of the number is worked out here to
    // tell them apart.
    int leadingPosition = 0;  // power of ten of the first nonzero digit, before the exponent
    bool seenNonZero = false;
    int wholeDigits = 0;
    bool afterPoint = false;
    int zerosAfterPoint = 0;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!seenNonZero && c == '0') {
            if (afterPoint) ++zerosAfterPoint;
        } else {
            seenNonZero = true;
            if (!afterPoint) ++wholeDigits;
        }
    }
    // "100" has 3 whole digits and its first digit stands at 10^2; "0.05" has one zero after the
    // point, so its first digit stands at 10^-2.
    leadingPosition = wholeDigits > 0 ? wholeDigits - 1 : -(zerosAfterPoint + 1);
    long long exponent = 0;
    if (i < number.size()) {
        bool negative = false;
        std::size_t j = i + 1;
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) negative = number[j++] == '-';
        // Stopping once the exponent reaches 100000 prevents integer overflow on very long
        // exponents; by then the direction is normally settled.
        for (; j < number.size() && exponent < 100000; ++j)
            exponent = exponent * 10 + (number[j] - '0');
        if (negative) exponent = -exponent;
    }
    // A value out of range is far from 1, so the sign of the total is enough: "1e400" gives 400
    // and overflows, "1e-400" gives -400 and underflows.
    return leadingPosition + exponent > 0;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars refuses '+'. It is multiplied back at the
    // end, so "-0" reads as negative zero.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const T sign = negative ? T(-1) : T(1);
    // The words are matched before the grammar check, which admits only numbers.
    if (EqualsIgnoringCase(text, "infinity")) return sign * std::numeric_limits<T>::infinity();
    if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    // from_chars alone would be too lenient: after the first sign is removed, "--5" would still
    // parse as "-5", and "inf" would be taken as well.
    if (!IsDecimalNumber(text)) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return sign * (Overflows(text) ? std::numeric_limits<T>::infinity() : T(0));
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return sign * value;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would reach from_chars as "-5" and be accepted. A plain '-' is
        // left for from_chars to handle.
        if (text.empty() || !IsDigit(text[0])) return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out-of-range numbers, empty text and trailing characters such as in "12abc" all end here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string Fixed(double value, int decimals) { return FixedOrGrouped(value, decimals, false); }

std::string Number(double value, int decimals) { return FixedOrGrouped(value, decimals, true); }

std::string Percent(double value, int decimals)
{
    if (!std::isfinite(value)) return SpecialValue(value);
    // Two more places of the unscaled value, then the point moved: the scaling stays exact.
    const int places = ClampDecimals(decimals);
    // There are at least two places, so the point is always present. 0.1234 at 1 decimal gives
    // "0.123"; moving the point two digits right makes "012" and "3", and so "12.3 %".
    std::string digits = FixedMagnitude(std::fabs(value), places + 2);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point) + digits.substr(point + 1, 2);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    // Removes the zeros that moving the point leaves in front, keeping a single "0" when there is
    // nothing else.
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(std::min(firstNonZero, whole.size() - 1));
    std::string scaled = places > 0 ? whole + "." + digits.substr(point + 3) : whole;
    scaled = GroupThousands(scaled);
    const bool negative = std::signbit(value) && !AllZeroDigits(scaled);
    return (negative ? "-" : "") + scaled + " %";
}

std::string Padded(std::int64_t value, int digits)
{
    const bool negative = value < 0;
    // Through unsigned, so the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = std::to_string(magnitude);
    // The width counts digits only, since the sign is added afterwards; longer numbers are never
    // cut.
    const std::size_t width = static_cast<std::size_t>(ClampDecimals(digits));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return negative ? "-" + text : text;
}

std::string General(float value) { return GeneralShortest(value, 7); }

// The higher limit shows in round values: ten million is "10000000" as a double but "1E+07" as a
// float.
std::string General(double value) { return GeneralShortest(value, 15); }

std::string ToString(double value, std::string_view format)
{
    const Spec spec = ParseSpec(format);
    if (spec.valid) {
        const int precision = spec.precision;
        switch (spec.letter) {
        case 'F':
            return Fixed(value, precision < 0 ? 2 : precision);
        case 'N':
            return Number(value, precision < 0 ? 2 : precision);
        case 'P':
            return Percent(value, precision < 0 ? 2 : precision);
        case 'E':
            return Exponential(value, precision < 0 ? 6 : precision);
        case 'G':
            // "G" and "G0" both mean the shortest form that reads back; only a positive precision
            // rounds.
            return precision <= 0 ? General(value) : GeneralWithPrecision(value, precision);
        case 'R':
            return General(value);
        // 'D' lands here as well, since zero-padding is for integers; it is reported and written
        // in the general form.
        default:
            break;
        }
    }
    ReportBadFormat(format);
    return General(value);
}

std::string ToString(float value, std::string_view format)
{
    const Spec spec = ParseSpec(format);
    // The plain general form must stay in float to get float's shortest digits. The other formats
    // work from the exact value, which widening to double preserves.
    if (spec.valid && (spec.letter == 'G' || spec.letter == 'R') && spec.precision <= 0) return General(value);
    return ToString(static_cast<double>(value), format);
}

std::string ToString(std::int64_t value, std::string_view format)
{
    const Spec spec = ParseSpec(format);
    if (spec.valid) {
        switch (spec.letter) {
        case 'D':
            return Padded(value, spec.precision < 0 ? 0 : spec.precision);
        case 'G':
            // Written directly from the integer, so large values keep every digit. A positive
            // precision leaves the switch and is rounded through double below.
            if (spec.precision <= 0) return std::to_string(value);
            break;
        case 'F':
        case 'N':
        case 'P':
        case 'E':
            return ToString(static_cast<double>(value), format);
        default:
            break;
        }
    }
    if (spec.valid && spec.letter == 'G') return GeneralWithPrecision(static_cast<double>(value), spec.precision);
    ReportBadFormat(format);
    return std::to_string(value);
}

// Durations and dates don't go through ParseSpec; their own ToString reads the format text.
std::string ToString(const TimeSpan& value, std::string_view format) { return value.ToString(format); }

std::string ToString(const DateTime& value, std::string_view format) { return value.ToString(format); }

// Converts straight to float, so the text is rounded once and not first to double.
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

// Only the two words count; "1", "0" and empty text give nullopt.
std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace engine::format
