// The settings file, and an environment whose every variable holds the text after the first NUL of the input.
// Reading never throws, a secret never shows, and a float setting is always finite.
#include "engine/platform/Settings.h"
#include "tests/fuzz/FuzzEnvironment.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using engine::Settings;
    using fuzz::FuzzEnvironment;
    FuzzEnvironment::Init();
    const std::string_view input = FuzzEnvironment::Text(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view json = input.substr(0, nul);
    std::optional<std::string> variable;
    if (nul != std::string_view::npos) variable = std::string(input.substr(nul + 1));
    const Settings settings =
        Settings::Parse(json, "fuzz", [&variable](std::string_view) -> std::optional<std::string> { return variable; });

    std::vector<std::string> keys = {"SaveKey", "AdAppKey", "DeveloperMode", "HttpTimeoutSeconds", ""};
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_object())
        for (const auto& [key, value] : root.items())
            if (keys.size() < 32) keys.push_back(key);
    for (const std::string& key : keys) {
        (void)settings.Has(key);
        (void)settings.GetString(key, "fallback");
        (void)settings.GetBool(key, false);
        (void)settings.GetInt(key, 1);
        if (!std::isfinite(settings.GetFloat(key, 1.0f))) FuzzEnvironment::Fail("a float setting is not finite");
        if (settings.IsSecret(key) && settings.Describe(key) != "(hidden)") FuzzEnvironment::Fail("a secret shows");
    }
    return 0;
}
