#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DateTime;
class TimeSpan;
}  // namespace engine

/// Number text in the invariant formats the game's texts were written against, and locale-independent parsing.
/// Nothing here reads the process locale.
namespace engine::format {

/// "F<decimals>": fixed decimals. Rounds the exact binary value, ties away from zero (2.5 -> "3", 0.125 -> "0.13").
/// A value that rounds to zero prints without a minus sign.
std::string Fixed(double value, int decimals);
/// "N<decimals>": as Fixed, with "," between thousands ("-1,234.50").
std::string Number(double value, int decimals);
/// "P<decimals>": the value times 100 with " %" ("50 %"), thousands grouped.
std::string Percent(double value, int decimals);
/// "D<digits>": an integer zero-padded to at least `digits` digits; the sign goes in front ("-005").
std::string Padded(std::int64_t value, int digits);
/// "G" / plain text of a float: the shortest text that reads back as the same float. Scientific when the whole
/// part would need more digits than both 7 and the value's own significant digits, or below 1E-04: "0.1",
/// "1234567", "12345678", "1E+07", "1.5E-05", "-Infinity", "NaN".
std::string General(float value);
/// As General(float) with 15 in place of 7.
std::string General(double value);

/// A standard format string: "F2", "N0", "P1", "D3", "G", "G4", "E2", or "" for General. Letters in either case.
/// An unknown or unsuitable format (e.g. "D2" for a fractional type) logs an error and falls back to General.
std::string ToString(double value, std::string_view format);
std::string ToString(float value, std::string_view format);
std::string ToString(std::int64_t value, std::string_view format);
inline std::string ToString(int value, std::string_view format)
{
    return ToString(static_cast<std::int64_t>(value), format);
}
/// Custom duration text such as "mm\\:ss" or "hh\\:mm\\:ss" (see TimeSpan::ToString).
std::string ToString(const TimeSpan& value, std::string_view format);
/// Custom or standard date-time text such as "yyyy/MM/dd HH:mm:ss" or "o" (see DateTime::ToString).
std::string ToString(const DateTime& value, std::string_view format);

// Parsing: surrounding spaces are ignored; "." is the decimal point; no thousands separators.
/// Accepts "12", "-1.5", ".5", "3.", "1e-3", "Infinity", "NaN". Values beyond float's range read as infinities.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// Accepts an optional sign and decimal digits; nullopt when out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace engine::format
