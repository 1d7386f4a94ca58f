/*
 * Turns a JSON object into typed settings and hands them out by key. Load reads the file and
 * passes its text to Parse, which checks each entry, converts its value, lets an environment
 * variable replace it and stores it in the map. The getters look up that map and give the caller's
 * fallback when the key is absent or the type does not fit. Current keeps one instance for the
 * process, loaded on first use unless SetCurrent has filled the slot.
 */
#include "engine/platform/Settings.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/File.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace engine {
namespace {
// The slot shared by Current and SetCurrent; null until one of them fills it.
std::unique_ptr<Settings>& CurrentSlot()
{
    static std::unique_ptr<Settings> current;
    return current;
}

std::optional<Settings::Value> ToValue(const nlohmann::json& json)
{
    if (json.is_boolean()) return json.get<bool>();
    // 2^63 and above would wrap to a negative number through the signed read.
    if (json.is_number_unsigned() && json.get<unsigned long long>() > std::numeric_limits<long long>::max())
        return std::nullopt;
    // Also true for unsigned numbers, so the range check has to come first. The next test then
    // sees only floating-point numbers; null and arrays fall through to none.
    if (json.is_number_integer()) return json.get<long long>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

// Why an entry of the {"value", "secret", "about"} form is malformed, or none.
std::optional<std::string> EntryFault(const nlohmann::json& item)
{
    // A bare value such as "Volume": 5 has no fields to check. For objects this check must precede
    // Parse's typed read of "secret", which would throw on a value that is not a boolean.
    if (!item.is_object()) return std::nullopt;
    if (const auto secret = item.find("secret"); secret != item.end() && !secret->is_boolean())
        return "has a \"secret\" that is not true or false";
    if (const auto about = item.find("about"); about != item.end() && !about->is_string())
        return "has an \"about\" that is not text";
    return std::nullopt;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: for an integer "12" passes, while "12ms", "1.5", " 12" and
    // numbers out of range give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<bool> ParseBool(std::string_view text)
{
    // The match is case-sensitive, so "TRUE" is refused and the file's value stays.
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

std::string ValueText(const Settings::Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* integer = std::get_if<long long>(&value)) return std::to_string(*integer);
    // The JSON writer gives the short form, 0.1 as "0.1", where std::to_string would give
    // "0.100000".
    return nlohmann::json(std::get<double>(value)).dump();
}
}  // namespace

Settings::Environment Settings::ProcessEnvironment()
{
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise. The result is
        // copied because a later change of the environment may overwrite it.
        if (const char* value = std::getenv(std::string(name).c_str())) return std::string(value);
        return std::nullopt;
    };
}

Settings::Environment Settings::NoEnvironment()
{
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

Settings Settings::Load(const std::filesystem::path& file, const Environment& environment)
{
    if (!File::Exists(file)) {
        Log::Error("No settings file at " + file.string() + "; every setting takes its built-in fallback");
        // Overrides are looked up only for keys found in the file, so without a file the
        // environment supplies nothing either.
        return Parse("{}", file.string(), environment);
    }
    const std::optional<std::string> text = File::ReadText(file);
    return Parse(text.value_or("{}"), file.string(), environment);
}

Settings Settings::Parse(std::string_view json, std::string_view origin, const Environment& environment)
{
    Settings settings;
    settings.origin = origin;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the error branch below.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        Log::Error("Settings " + settings.origin + " is not a JSON object; every setting takes its fallback");
        return settings;
    }
    for (const auto& [key, item] : root.items()) {
        if (const std::optional<std::string> fault = EntryFault(item)) {
            Log::Error("Setting " + key + " in " + settings.origin + " " + *fault + "; skipped, its fallback is used");
            continue;
        }
        // An object without "value" yields null, which ToValue refuses, so the entry is skipped.
        // The reference keeps the temporary alive.
        const nlohmann::json& raw = item.is_object() ? item.value("value", nlohmann::json()) : item;
        const std::optional<Value> value = ToValue(raw);
        if (!value) {
            Log::Error("Setting " + key + " in " + settings.origin +
                       " has no text, bool or number in range; skipped, its fallback is used");
            continue;
        }
        // A bare value is never secret. An override replaces only the value, so the secret flag
        // from the file still hides it.
        Entry entry{*value, item.is_object() && item.value("secret", false)};
        if (const std::optional<std::string> text = environment(EnvironmentName(key)))
            settings.ApplyOverride(key, entry, *text);
        settings.entries.emplace(key, std::move(entry));
    }
    return settings;
}

const Settings& Settings::Current()
{
    std::unique_ptr<Settings>& current = CurrentSlot();
    if (!current) current = std::make_unique<Settings>(Load(DataPaths::GetAssetsPath() / "settings.json"));
    return *current;
}

// Destroys the previous instance, so a reference obtained from Current must not be kept across
// this call.
void Settings::SetCurrent(Settings settings) { CurrentSlot() = std::make_unique<Settings>(std::move(settings)); }

std::string Settings::EnvironmentName(std::string_view key)
{
    std::string name = "SH_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(key[i]);
        // A capital starts a word only after a lower-case letter or a digit: "ServerURL" gives
        // SH_SERVER_URL and "Level2Boss" gives SH_LEVEL2_BOSS. Other characters become
        // underscores, so "save.key" and "SaveKey" share one variable.
        const bool wordStart = i > 0 && std::isupper(c) &&
                               (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) name.push_back('_');
        name.push_back(char(std::isalnum(c) ? std::toupper(c) : '_'));
    }
    return name;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

bool Settings::IsSecret(std::string_view key) const
{
    const Entry* entry = Find(key);
    return entry && entry->secret;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const
{
    const Entry* entry = Find(key);
    if (!entry) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&entry->value)) return *text;
    ReportWrongType(key, "text");
    return std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const
{
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    // A number is not taken as a flag: 1 in the file gives the fallback, although ParseBool
    // accepts "1" for a boolean setting from the environment.
    if (const auto* flag = std::get_if<bool>(&entry->value)) return *flag;
    ReportWrongType(key, "true or false");
    return fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const
{
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    const auto* integer = std::get_if<long long>(&entry->value);
    // 3000000000 fits the stored type but not an int, so it gives the fallback instead of
    // wrapping. A value written as 3.0 is stored as a double and is refused too.
    if (integer && *integer >= std::numeric_limits<int>::min() && *integer <= std::numeric_limits<int>::max())
        return int(*integer);
    ReportWrongType(key, "a whole number");
    return fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const
{
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    if (const auto* number = std::get_if<double>(&entry->value)) {
        // Infinity and NaN fail this comparison as well; ParseNumber can let them in from the
        // environment.
        if (std::fabs(*number) <= std::numeric_limits<float>::max()) return float(*number);
        ReportWrongType(key, "a number within a float's range");
        return fallback;
    }
    if (const auto* integer = std::get_if<long long>(&entry->value)) return float(*integer);
    ReportWrongType(key, "a number");
    return fallback;
}

std::string Settings::Describe(std::string_view key) const
{
    const Entry* entry = Find(key);
    if (!entry) return "(unset)";
    return entry->secret ? "(hidden)" : ValueText(entry->value);
}

void Settings::Set(std::string_view key, Value value, bool secret)
{
    // Replaces type and secret flag along with the value, so a secret must be passed as secret
    // again.
    entries.insert_or_assign(std::string(key), Entry{std::move(value), secret});
}

const Settings::Entry* Settings::Find(std::string_view key) const
{
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

void Settings::ApplyOverride(const std::string& key, Entry& entry, const std::string& text)
{
    const std::string variable = EnvironmentName(key);
    std::optional<Value> parsed;
    // The type in the file decides how the text is read: a setting of 3 refuses "2.5", while one
    // of 3.0 accepts "2". A text setting takes anything, even an empty variable.
    if (std::holds_alternative<std::string>(entry.value))
        parsed = text;
    else if (std::holds_alternative<bool>(entry.value))
        parsed = ParseBool(text);
    else if (std::holds_alternative<long long>(entry.value))
        parsed = ParseNumber<long long>(text);
    else
        parsed = ParseNumber<double>(text);
    if (!parsed) {
        // The value itself stays out of the line: it may be a secret typed into the wrong variable.
        Log::Error("Environment variable " + variable + " does not fit the setting " + key + "; the value of " +
                   origin + " is kept");
        return;
    }
    entry.value = std::move(*parsed);
    Log::Info("Setting " + key + " comes from the environment (" + variable + ")");
}

void Settings::ReportWrongType(std::string_view key, std::string_view wanted) const
{
    Log::Error("Setting " + std::string(key) + " in " + origin + " is not " + std::string(wanted) +
               "; the fallback is used");
}

}  // namespace engine
