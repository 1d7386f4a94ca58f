/*
 * Checks settings that are read from JSON, may be replaced by environment variables, and are then
 * served through typed getters with fallbacks. The environment is passed in as a lookup function,
 * so a test supplies either none or a fake one and does not depend on the variables of the
 * machine. Log capture is part of most checks: a bad entry or override must be reported by name,
 * while secret values and override texts must stay out of the log. The last test loads the real
 * asset file and guards its shape.
 */
#include "engine/platform/Settings.h"
#include "engine/platform/DataPaths.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

namespace {
using engine::Settings;

// The lambda owns the map, so the returned lookup stays valid after this function ends. nullopt
// means the variable is not set, which differs from a variable with empty text.
Settings::Environment FakeEnvironment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        // The map's default comparison looks up by std::string, so the view is copied into one
        // first.
        const auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// An entry is either an object with "value" and optional "secret" and "about", or a bare value
// such as "Plain". The override cases below rely on these values: a rejected override must leave
// the one written here.
constexpr const char* Sample = R"({
    "SaveKey": {"value": "abcdefghijklmnopqrstuvwxyz012345", "secret": true},
    "EventServerUrl": {"value": "", "about": "empty sends nothing"},
    "DeveloperMode": {"value": false},
    "AdShowSeconds": {"value": 5.5},
    "Retries": {"value": 3},
    "Plain": "no wrapper"
})";

TEST(Settings, EnvironmentNamesSplitWordsIntoUpperSnakeCase)
{
    // A capital letter starts a new word after the SH_ prefix, but a digit does not:
    // "Http2Timeout" becomes HTTP2 and TIMEOUT.
    EXPECT_EQ(Settings::EnvironmentName("SaveKey"), "SH_SAVE_KEY");
    EXPECT_EQ(Settings::EnvironmentName("EventServerUrl"), "SH_EVENT_SERVER_URL");
    EXPECT_EQ(Settings::EnvironmentName("AdAppKey"), "SH_AD_APP_KEY");
    EXPECT_EQ(Settings::EnvironmentName("Http2Timeout"), "SH_HTTP2_TIMEOUT");
}

TEST(Settings, ReadsEachTypeAndFallsBackForMissingOrMistypedKeys)
{
    testing_support::LogCapture log;
    const Settings settings = Settings::Parse(Sample, "sample", Settings::NoEnvironment());
    EXPECT_EQ(settings.GetString("SaveKey"), "abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(settings.GetString("EventServerUrl", "fallback"), "");
    EXPECT_EQ(settings.GetString("Plain"), "no wrapper");
    // The fallback is the opposite of the stored false, so a getter that ignored the entry would
    // fail here.
    EXPECT_FALSE(settings.GetBool("DeveloperMode", true));
    EXPECT_FLOAT_EQ(settings.GetFloat("AdShowSeconds", 0.0f), 5.5f);
    EXPECT_EQ(settings.GetInt("Retries", 0), 3);
    // An integer may be read as a float: 3 gives 3.0.
    EXPECT_FLOAT_EQ(settings.GetFloat("Retries", 0.0f), 3.0f);
    EXPECT_TRUE(log.Errors().empty());

    // A missing key gives its fallback silently, whereas a key of the wrong type, read below, also
    // logs an error.
    EXPECT_EQ(settings.GetString("Absent", "fallback"), "fallback");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(settings.GetInt("SaveKey", 7), 7);
    EXPECT_TRUE(log.HasError("Setting SaveKey"));
}

struct MalformedCase
{
    const char* name;
    const char* entry;  // the value of the setting "Broken"
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class SettingsMalformedTest : public ::testing::TestWithParam<MalformedCase>
{};

// One malformed entry gives one error line naming it and its getters' fallbacks; the other entries still read.
TEST_P(SettingsMalformedTest, AMalformedEntryIsSkippedWithOneErrorLine)
{
    testing_support::LogCapture log;
    // The entry is pasted in as raw JSON, giving for example {"Broken": {"value": [1]}, "Retries":
    // {"value": 3}}. It must be valid JSON by itself, or the whole text would fail to parse
    // instead of one entry.
    const std::string json = std::string(R"({"Broken": )") + GetParam().entry + R"(, "Retries": {"value": 3}})";
    const Settings settings = Settings::Parse(json, "sample", Settings::NoEnvironment());
    EXPECT_EQ(settings.GetInt("Retries", 0), 3);
    // "Broken" is read through several getters, yet the count below stays at 1: reading a skipped
    // entry adds no further errors.
    EXPECT_EQ(settings.GetInt("Broken", 7), 7);
    EXPECT_FLOAT_EQ(settings.GetFloat("Broken", 7.0f), 7.0f);
    EXPECT_EQ(settings.GetString("Broken", "x"), "x");
    EXPECT_FALSE(settings.IsSecret("Broken"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Setting Broken"), 1) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The large numbers lie outside the signed 64-bit range, which ends at 9223372036854775807. The
// last case is exactly one past it and is written without the wrapper object, so bare values are
// checked as well.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsMalformedTest,
                         ::testing::Values(MalformedCase{"SecretNotABool", R"({"value": "k", "secret": "yes"})"},
                                           MalformedCase{"AboutNotText", R"({"value": 1, "about": 5})"},
                                           MalformedCase{"ValueAList", R"({"value": [1]})"},
                                           MalformedCase{"UnsignedPastTheLongRange",
                                                         R"({"value": 18446744073709551615})"},
                                           MalformedCase{"TwoToTheSixtyThird", "9223372036854775808"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(Settings, ANumberPastTheFloatsRangeGivesTheFallback)
{
    testing_support::LogCapture log;
    // 1e300 fits a double but not a float, whose maximum is about 3.4e38, so it must not turn into
    // infinity.
    const Settings settings = Settings::Parse(R"({"Huge": {"value": 1e300}})", "sample", Settings::NoEnvironment());
    EXPECT_FLOAT_EQ(settings.GetFloat("Huge", 2.0f), 2.0f);
    EXPECT_TRUE(log.HasError("Setting Huge"));
}

struct OverrideCase
{
    const char* name;
    const char* key;
    const char* variable;
    const char* text;
    std::string expected;  // the value as Describe shows it
    // When true, an error naming the variable is expected and `expected` holds the value from
    // Sample.
    bool rejected;
};

void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }

class SettingsOverrideTest : public ::testing::TestWithParam<OverrideCase>
{};

TEST_P(SettingsOverrideTest, TheEnvironmentReplacesAValueOfTheSameType)
{
    testing_support::LogCapture log;
    const OverrideCase& c = GetParam();
    // The fake environment holds just this one variable, so the other settings keep their values
    // from Sample.
    const Settings settings = Settings::Parse(Sample, "sample", FakeEnvironment({{c.variable, c.text}}));
    EXPECT_EQ(settings.Describe(c.key), c.expected);
    // Compares both ways: a rejected text must log an error naming the variable, and an accepted
    // one must not. The loop below also runs for accepted texts and searches for substrings, so
    // with the text "9" a log line holding any 9 fails.
    EXPECT_EQ(log.HasError(c.variable), c.rejected);
    // The rejected text never shows, wherever it came from.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(c.text), std::string::npos) << line.text;
}

// The whole text must parse: "9 lives" is not read as 9, so Retries stays 3. A bool also accepts a
// digit, so "1" is described as true.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsOverrideTest,
    ::testing::Values(OverrideCase{"Text", "EventServerUrl", "SH_EVENT_SERVER_URL", "https://e.test", "https://e.test",
                                   false},
                      OverrideCase{"Bool", "DeveloperMode", "SH_DEVELOPER_MODE", "true", "true", false},
                      OverrideCase{"BoolAsDigit", "DeveloperMode", "SH_DEVELOPER_MODE", "1", "true", false},
                      OverrideCase{"Float", "AdShowSeconds", "SH_AD_SHOW_SECONDS", "0.25", "0.25", false},
                      OverrideCase{"Int", "Retries", "SH_RETRIES", "9", "9", false},
                      OverrideCase{"BadBool", "DeveloperMode", "SH_DEVELOPER_MODE", "maybe", "false", true},
                      OverrideCase{"BadInt", "Retries", "SH_RETRIES", "9 lives", "3", true},
                      OverrideCase{"BadFloat", "AdShowSeconds", "SH_AD_SHOW_SECONDS", "five", "5.5", true}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

TEST(Settings, ASecretNeverReachesTheLog)
{
    testing_support::LogCapture log;
    const std::string overridden = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";
    const Settings settings = Settings::Parse(Sample, "sample", FakeEnvironment({{"SH_SAVE_KEY", overridden}}));
    EXPECT_EQ(settings.GetString("SaveKey"), overridden);
    // The environment supplies text alone, so the secret mark comes from the file entry and must
    // survive the override.
    EXPECT_TRUE(settings.IsSecret("SaveKey"));
    EXPECT_EQ(settings.Describe("SaveKey"), "(hidden)");
    // The log may name the variable that was applied, but not its value.
    EXPECT_TRUE(log.HasInfo("SH_SAVE_KEY"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(overridden), std::string::npos);
        // The value replaced from the file must stay hidden too. Searching for its first 16
        // characters also catches a shortened print.
        EXPECT_EQ(line.text.find("abcdefghijklmnop"), std::string::npos);
    }
}

TEST(Settings, AMissingOrBrokenFileGivesFallbacksAndAnErrorLine)
{
    testing_support::LogCapture log;
    platform_tests::TempFolder folder;
    const Settings missing = Settings::Load(folder / "settings.json", Settings::NoEnvironment());
    EXPECT_EQ(missing.GetInt("Retries", 4), 4);
    EXPECT_TRUE(log.HasError("settings.json"));

    // Without this the error from the missing file would remain in the capture for the checks that
    // follow.
    log.Clear();
    // The text stops before the value, so nothing is kept from it, not even the key.
    platform_tests::WriteFile(folder / "settings.json", "{\"SaveKey\": ");
    const Settings broken = Settings::Load(folder / "settings.json", Settings::NoEnvironment());
    EXPECT_FALSE(broken.Has("SaveKey"));
    EXPECT_TRUE(log.HasError("not a JSON object"));
}

TEST(Settings, TheShippedFileHoldsTheBuildSettings)
{
    testing_support::LogCapture log;
    // Reads the real asset without environment variables, so an override set on the machine cannot
    // hide a wrong value in the file.
    const Settings shipped =
        Settings::Load(engine::DataPaths::GetAssetsPath() / "settings.json", Settings::NoEnvironment());
    // front() is evaluated only when the assertion fails, and then the list has at least one
    // entry.
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Checks the length rather than the text, so the key can change without touching this test and
    // is not repeated here.
    EXPECT_EQ(shipped.GetString("SaveKey").size(), 32u);
    EXPECT_TRUE(shipped.IsSecret("SaveKey"));
    const std::string adKey = shipped.GetString("AdAppKey");
    EXPECT_EQ(adKey.size(), 8u);
    // npos means no character outside the hexadecimal digits was found.
    EXPECT_EQ(adKey.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
    for (const char* address : {"EventServerUrl", "DeepLinkServerUrl", "StorePageUrl"}) {
        // Has() tells a missing key apart from one that is present, and the message names the
        // address that failed.
        EXPECT_TRUE(shipped.Has(address)) << address;
        EXPECT_EQ(shipped.GetString(address, "unset"), "") << address;
    }
    // The fallback is true, so a missing or mistyped entry fails the test; it takes a stored false
    // to pass.
    EXPECT_FALSE(shipped.GetBool("DeveloperMode", true));
}

}  // namespace
