#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The values a build fixes (keys, endpoint addresses, store page, developer switches), read from
/// assets/settings.json and overridable one by one from the environment: the setting "SaveKey" by SH_SAVE_KEY,
/// "EventServerUrl" by SH_EVENT_SERVER_URL. Each entry in the file is {"value": ..., "secret": bool, "about": text};
/// a secret's value never reaches a log line.
class Settings
{
public:
    using Value = std::variant<bool, long long, double, std::string>;
    /// Looks a variable up; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    static Environment ProcessEnvironment();
    static Environment NoEnvironment();

    /// A missing or unreadable file gives empty settings and an error line; every getter then gives its fallback.
    static Settings Load(const std::filesystem::path& file, const Environment& environment = ProcessEnvironment());
    /// `origin` names the text in error lines.
    static Settings Parse(std::string_view json, std::string_view origin,
                          const Environment& environment = ProcessEnvironment());

    /// The process's settings: settings.json of the assets folder, read on first use, unless set before.
    static const Settings& Current();
    static void SetCurrent(Settings settings);

    /// "SaveKey" -> "SH_SAVE_KEY".
    static std::string EnvironmentName(std::string_view key);

    bool Has(std::string_view key) const;
    bool IsSecret(std::string_view key) const;
    /// A value of another type gives the fallback and an error line (ints read as floats are fine).
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    /// The value as text for a log line, or "(hidden)" for a secret.
    std::string Describe(std::string_view key) const;

    /// Replaces one value in memory (tests, and the app's own command-line switches).
    void Set(std::string_view key, Value value, bool secret = false);

private:
    struct Entry
    {
        Value value;
        bool secret = false;
    };

    const Entry* Find(std::string_view key) const;
    void ApplyOverride(const std::string& key, Entry& entry, const std::string& text);
    void ReportWrongType(std::string_view key, std::string_view wanted) const;

    std::string origin;
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace engine
