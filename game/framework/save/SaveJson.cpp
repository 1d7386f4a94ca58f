/*
 * Converts single save values to and from JSON. Each Read method checks the JSON value first and
 * assigns only when it fits; otherwise it reports to Reader::Mismatch and returns, so one bad
 * field does not stop the rest from loading. Dates and floats go through text on writing, to fix
 * how they appear in the file.
 */
#include "game/framework/save/SaveJson.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

void SaveJson::Reader::Mismatch(std::string_view expected)
{
    // The target is not touched here; it keeps its starting value because the Read methods return
    // right after this call.
    ++mismatches;
    engine::Log::Error("Save value " + Path() + " is not " + std::string(expected) + "; it keeps its starting value.");
}

std::string SaveJson::Reader::Path() const
{
    std::string text;
    for (const std::string& step : path) {
        // Index steps begin with '[' and join without a dot: "Rounds", "[0]", "[2]" becomes
        // Rounds[0][2].
        if (!text.empty() && step.front() != '[') text += '.';
        text += step;
    }
    return text.empty() ? "(the document)" : text;
}

SaveJson::Json SaveJson::WriteFloat(float value)
{
    // JSON has no NaN or infinity. ReadFloat refuses the null written instead, so such a field
    // loads with its starting value.
    if (!std::isfinite(value)) return Json(nullptr);
    // Through the float's shortest text, so that 0.1f is written "0.1" and not as its double expansion.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double widened = 0.0;
    std::from_chars(std::begin(text), written.ptr, widened);
    return Json(widened);
}

SaveJson::Json SaveJson::WriteDateTime(const engine::DateTime& value)
{
    return Json(value.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF"));
}

std::optional<engine::DateTime> SaveJson::ParseDateTime(std::string_view text)
{
    // "+08:00" or "-05:00" after the time: a local time written with its zone. The wall time is what counts.
    if (text.size() > 6) {
        // "2024-03-05T14:07:09+08:00" ends in "+08:00" and loses it. A bare date ends in "-03-05",
        // which has no ':' at index 3, so it stays whole.
        const std::string_view tail = text.substr(text.size() - 6);
        if ((tail[0] == '+' || tail[0] == '-') && tail[3] == ':' && text.find('T') != std::string_view::npos)
            text.remove_suffix(6);
    }
    return engine::DateTime::TryParse(text);
}

void SaveJson::ReadBool(const Json& json, bool& value, Reader& reader)
{
    if (!json.is_boolean()) return reader.Mismatch("true or false");
    value = json.get<bool>();
}

void SaveJson::ReadInt(const Json& json, int& value, Reader& reader)
{
    constexpr double Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    double number = 0.0;
    if (json.is_number_integer()) {
        // Unsigned values are read as such: 18446744073709551615 taken as signed would become -1
        // and pass the range check below.
        const auto whole = json.is_number_unsigned() ? static_cast<double>(json.get<std::uint64_t>())
                                                     : static_cast<double>(json.get<std::int64_t>());
        number = whole;
    } else if (json.is_number_float()) {
        number = json.get<double>();
    } else {
        return reader.Mismatch("an integer");
    }
    // A whole number written as a float, such as 3.0, is accepted; 3.5 is not. The range test must
    // come before the cast, since converting an out-of-range double to int is undefined.
    if (number != std::floor(number) || number < Lowest || number > Highest) return reader.Mismatch("an integer");
    value = static_cast<int>(number);
}

void SaveJson::ReadFloat(const Json& json, float& value, Reader& reader)
{
    if (!json.is_number()) return reader.Mismatch("a number");
    // Past the float's range the value would become infinity, which the writer can only write as null.
    const double number = json.get<double>();
    if (std::fabs(number) > std::numeric_limits<float>::max())
        return reader.Mismatch("a number within a float's range");
    value = static_cast<float>(number);
}

void SaveJson::ReadString(const Json& json, std::string& value, Reader& reader)
{
    // Text may be null in a save; the game treats it as empty.
    if (json.is_null()) {
        // Null clears the starting text and does not count as a mismatch, unlike in the other Read
        // methods.
        value.clear();
        return;
    }
    if (!json.is_string()) return reader.Mismatch("text");
    value = json.get<std::string>();
}

void SaveJson::ReadDateTime(const Json& json, engine::DateTime& value, Reader& reader)
{
    if (!json.is_string()) return reader.Mismatch("a date and time");
    const auto parsed = ParseDateTime(json.get_ref<const std::string&>());
    // Well-formed JSON text may still hold no date, so the parse result is tested before value is
    // overwritten.
    if (!parsed) return reader.Mismatch("a date and time");
    value = *parsed;
}

}  // namespace game
