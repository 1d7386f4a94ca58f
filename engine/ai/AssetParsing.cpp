/*
 * Turns asset text into JSON and its variable list into a VariableSet without throwing on
 * malformed input. ParseAssetJson rejects a whole asset, while ParseVariables drops or repairs
 * single entries, so one bad variable does not cost the others. StringMember is the tolerant
 * lookup that lets ParseVariables test an entry without first checking its shape.
 */
#include "engine/ai/AssetParsing.h"

#include "engine/ai/FieldApply.h"
#include "engine/core/Log.h"

namespace engine::ai {

std::optional<nlohmann::json> ParseAssetJson(const std::string& path, std::string_view text)
{
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Asset '" + path + "' is not valid JSON; it is not used.");
        return std::nullopt;
    }
    // Valid JSON such as [1, 2] or 3 stops here, so callers can look up members straight away.
    if (!parsed.is_object()) {
        Log::Error("Asset '" + path + "' must be a JSON object; it is not used.");
        return std::nullopt;
    }
    return parsed;
}

void ParseVariables(const std::string& path, const nlohmann::json& list, VariableSet& out)
{
    // Null counts as no variables and is not an error.
    if (list.is_null()) return;
    if (!list.is_array()) {
        Log::Error("Asset '" + path + "': \"variables\" must be an array; none declared.");
        return;
    }
    for (const nlohmann::json& entry : list) {
        // An entry that is no object, such as 5, yields an empty name and is skipped below, so the
        // member access further down sees objects only.
        const std::string name = StringMember(entry, "name");
        const auto type = ParseVariableType(StringMember(entry, "type"));
        if (name.empty() || !type) {
            Log::Error("Asset '" + path + "': a variable needs a \"name\" and a known \"type\"; skipped.");
            continue;
        }
        VariableValue initial = DefaultValue(*type);
        if (entry.contains("value")) {
            if (auto parsed = ParseConstant(entry["value"], *type))
                initial = std::move(*parsed);
            else
                Log::Error("Asset '" + path + "': the value of variable '" + name + "' is not a " +
                           std::string(ToString(*type)) + "; the default is used.");
        }
        // A repeat is reported but still goes to Declare. Names that `out` held before this call
        // count as repeats too.
        if (out.Has(name)) Log::Error("Asset '" + path + "': variable '" + name + "' is declared twice.");
        out.Declare(name, std::move(initial));
    }
}

std::string StringMember(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    // The kind is checked first because get would throw on a number or another non-string value.
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace engine::ai
