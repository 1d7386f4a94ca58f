/*
 * Turns the input map's JSON text into AxisMapping rows and supplies the arithmetic that shapes
 * axis readings. ParseInputMap checks the document's outline and passes each row to ParseRow,
 * which reads its fields through small typed helpers. The helpers share one rule: a missing field
 * takes its default, while a present but wrong one throws, and the loop in ParseInputMap turns
 * that into a log line and a skipped row. StepKeyAxis and ShapeAnalogue keep no state; the caller
 * stores the smoothed value between calls.
 */
#include "engine/input/AxisMapping.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// A malformed row; caught per row so one bad row costs only itself.
class BadRow : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Looks the field's text up in a small table, with exact, case-sensitive matching. Unknown text
// throws instead of using the fallback, so a misspelt value is reported and not quietly replaced.
template <class Enum, std::size_t N>
Enum ParseEnum(const json& row, const char* field, const std::array<std::pair<std::string_view, Enum>, N>& names,
               Enum fallback)
{
    const auto found = row.find(field);
    if (found == row.end()) return fallback;
    if (!found->is_string()) throw BadRow(std::string("'") + field + "' is not text");
    const std::string text = found->get<std::string>();
    for (const auto& [name, value] : names)
        if (name == text) return value;
    throw BadRow(std::string("unknown ") + field + " '" + text + "'");
}

// A missing field and an empty text both mean that no key is bound; an unknown name rejects the
// row.
KeyCode ParseKey(const json& row, const char* field)
{
    const auto found = row.find(field);
    if (found == row.end()) return KeyCode::None;
    if (!found->is_string()) throw BadRow(std::string("'") + field + "' is not text");
    const std::string text = found->get<std::string>();
    if (text.empty()) return KeyCode::None;
    const std::optional<KeyCode> key = KeyCodeFromName(text);
    if (!key) throw BadRow("unknown key '" + text + "'");
    return *key;
}

// Whole numbers and fractions are both accepted, but a number written as text is not.
float ParseNumber(const json& row, const char* field, float fallback)
{
    const auto found = row.find(field);
    if (found == row.end()) return fallback;
    if (!found->is_number()) throw BadRow(std::string("'") + field + "' is not a number");
    return found->get<float>();
}

bool ParseFlag(const json& row, const char* field)
{
    const auto found = row.find(field);
    if (found == row.end()) return false;
    if (!found->is_boolean()) throw BadRow(std::string("'") + field + "' is not true or false");
    return found->get<bool>();
}

constexpr std::array<std::pair<std::string_view, AxisSource>, 3> SourceNames = {{
    {"keys", AxisSource::Keys},
    {"mouse", AxisSource::MouseMovement},
    {"gamepad", AxisSource::GamepadAxis},
}};
constexpr std::array<std::pair<std::string_view, MouseAxis>, 3> MouseAxisNames = {{
    {"x", MouseAxis::X},
    {"y", MouseAxis::Y},
    {"wheel", MouseAxis::ScrollWheel},
}};
constexpr std::array<std::pair<std::string_view, GamepadAxis>, 6> GamepadAxisNames = {{
    {"leftx", GamepadAxis::LeftX},
    {"lefty", GamepadAxis::LeftY},
    {"rightx", GamepadAxis::RightX},
    {"righty", GamepadAxis::RightY},
    {"lefttrigger", GamepadAxis::LeftTrigger},
    {"righttrigger", GamepadAxis::RightTrigger},
}};

AxisMapping ParseRow(const json& row)
{
    if (!row.is_object()) throw BadRow("not an object");
    const auto name = row.find("name");
    // The order matters: the text is fetched only after the field is known to exist and to be a
    // string.
    if (name == row.end() || !name->is_string() || name->get<std::string>().empty()) throw BadRow("no name");

    AxisMapping mapping;
    mapping.name = name->get<std::string>();
    mapping.source = ParseEnum(row, "source", SourceNames, AxisSource::Keys);
    mapping.negative = ParseKey(row, "negative");
    mapping.positive = ParseKey(row, "positive");
    mapping.altNegative = ParseKey(row, "altNegative");
    mapping.altPositive = ParseKey(row, "altPositive");
    // Both sources read the same "axis" field but with different names, so "wheel" is valid only
    // for the mouse and "leftx" only for a gamepad. For a keys row the field is not read at all.
    if (mapping.source == AxisSource::MouseMovement)
        mapping.mouseAxis = ParseEnum(row, "axis", MouseAxisNames, MouseAxis::X);
    if (mapping.source == AxisSource::GamepadAxis)
        mapping.gamepadAxis = ParseEnum(row, "axis", GamepadAxisNames, GamepadAxis::LeftX);
    // The struct's own initial values serve as fallbacks, so the defaults are kept in one place.
    mapping.gravity = ParseNumber(row, "gravity", mapping.gravity);
    mapping.dead = ParseNumber(row, "dead", mapping.dead);
    mapping.sensitivity = ParseNumber(row, "sensitivity", mapping.sensitivity);
    mapping.snap = ParseFlag(row, "snap");
    mapping.invert = ParseFlag(row, "invert");
    if (mapping.gravity < 0.0f || mapping.sensitivity < 0.0f || mapping.dead < 0.0f)
        throw BadRow("gravity, sensitivity and dead must not be negative");
    return mapping;
}

}  // namespace

std::vector<AxisMapping> ParseInputMap(std::string_view text, std::string_view origin)
{
    std::vector<AxisMapping> mappings;
    // Passing false turns off exceptions, so malformed text comes back as a discarded value, which
    // is tested below.
    const json document = json::parse(text, nullptr, false);
    // The checks rely on short-circuiting: the const lookup of "axes" requires that the key
    // exists, so contains must come before it.
    if (document.is_discarded() || !document.is_object() || !document.contains("axes") ||
        !document["axes"].is_array()) {
        Log::Error("Input map " + std::string(origin) +
                   " is not a JSON object with an \"axes\" array; no axes or buttons are mapped.");
        return mappings;
    }
    const json& rows = document["axes"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // ParseRow returns a complete mapping or throws, so a failed row adds nothing. Two
        // handlers are needed because BadRow and the JSON library's exceptions are separate types.
        try {
            mappings.push_back(ParseRow(rows[i]));
        } catch (const BadRow& error) {
            Log::Error("Input map " + std::string(origin) + ", row " + std::to_string(i) + ": " + error.what() +
                       "; the row is skipped.");
        } catch (const json::exception& error) {
            Log::Error("Input map " + std::string(origin) + ", row " + std::to_string(i) + ": " + error.what() +
                       "; the row is skipped.");
        }
    }
    return mappings;
}

float StepKeyAxis(float value, float target, const AxisMapping& mapping, float delta)
{
    // Inverting first means that the snap test below compares the target with a stored value of
    // the same orientation.
    if (mapping.invert) target = -target;
    // With no direction wanted, gravity sets the pace: a gravity of 3 and a delta of 0.1 allow a
    // step of 0.3. A gravity of 0 allows no step at all.
    if (target == 0.0f) return Mathf::MoveTowards(value, 0.0f, mapping.gravity * delta);
    // With snap, a value of 0.8 and a target of -1 restarts from 0 instead of first working its
    // way back through 0.8.
    if (mapping.snap && value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
    return Mathf::MoveTowards(value, target, mapping.sensitivity * delta);
}

float ShapeAnalogue(float value, const AxisMapping& mapping)
{
    // The dead zone applies before sensitivity. With dead 0.2 and sensitivity 2, a reading of 0.15
    // gives 0 and one of 0.25 gives 0.5.
    if (Mathf::Abs(value) < mapping.dead) return 0.0f;
    value *= mapping.sensitivity;
    return mapping.invert ? -value : value;
}

}  // namespace engine
