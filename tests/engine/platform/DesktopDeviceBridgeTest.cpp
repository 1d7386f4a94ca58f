/*
 * Drives the desktop device bridge with callbacks that record scene messages, opened links and
 * rumbles instead of performing them. The advertising id and the launch link are asked for first
 * and delivered by a later Pump, while the device id and OpenUrl answer within the call. Vibration
 * time is only the dt handed to Pump, which Run adds up to stamp each rumble. The bridges of one
 * test share a data folder, so a second bridge behaves like a later launch.
 */
#include "engine/platform/DesktopDeviceBridge.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::DesktopDeviceBridge;
using engine::DesktopDeviceConfig;

struct Sent
{
    std::string object;
    std::string method;
    std::string argument;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// A bridge whose scene, link handler and vibrator are recorders.
class DesktopDeviceBridgeTest : public ::testing::Test
{
protected:
    // The callbacks capture the fixture, so a bridge must not outlive it. The config is a copy,
    // which lets the folder be set without changing the caller's.
    std::unique_ptr<DesktopDeviceBridge> Make(DesktopDeviceConfig config)
    {
        config.dataFolder = folder.Path();
        return std::make_unique<DesktopDeviceBridge>(
            config,
            [this](std::string_view object, std::string_view method, const std::string& argument) {
                sent.push_back({std::string(object), std::string(method), argument});
                // Plays a scene that has no object called "Gone", which lets a test reach the
                // undelivered message path.
                return object != "Gone";
            },
            [this](const std::string& url) {
                opened.push_back(url);
                return true;
            },
            [this](int milliseconds) {
                rumbles.push_back({elapsed, milliseconds});
            });
    }
    // Pumps in steps of `dt` for `seconds`, keeping the clock that rumbles are stamped with.
    void Run(DesktopDeviceBridge& bridge, float seconds, float dt)
    {
        // The slack keeps rounding in the summed t from adding a pump: 2.0 seconds in steps of
        // 0.05 is meant to be 40 pumps, even if t then stands just below 2.0.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            // The clock moves before the pump, so a pulse started by the first 0.05 step is
            // stamped 0.05, not 0.
            elapsed += dt;
            bridge.Pump(dt);
        }
    }

    platform_tests::TempFolder folder;
    std::vector<Sent> sent;
    std::vector<std::string> opened;
    std::vector<std::pair<float, int>> rumbles;  // (seconds since the pattern began, milliseconds)
    float elapsed = 0.0f;
};

struct PatternCase
{
    const char* name;
    // Milliseconds, taken in turn as wait and pulse, beginning with a wait. {0, 100, 300, 50}
    // pulses for 100 at once, then for 50 at 100 + 300 = 400 ms.
    std::vector<long> pattern;
    std::vector<std::pair<float, int>> expected;
};

// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

class DesktopVibrationTest : public DesktopDeviceBridgeTest, public ::testing::WithParamInterface<PatternCase>
{};

TEST_P(DesktopVibrationTest, PlaysThePatternOnce)
{
    auto bridge = Make({});
    bridge->Vibrate(GetParam().pattern);
    // The longest pattern lasts 500 ms, so within two seconds a pattern that looped would show up
    // as extra rumbles.
    Run(*bridge, 2.0f, 0.05f);
    ASSERT_EQ(rumbles.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < rumbles.size(); ++i) {
        // A pulse may start up to one 0.05 step late, and the last thousandth takes up float
        // error.
        EXPECT_NEAR(rumbles[i].first, GetParam().expected[i].first, 0.051f) << i;
        EXPECT_EQ(rumbles[i].second, GetParam().expected[i].second) << i;
    }
    EXPECT_FALSE(bridge->IsVibrating());
}

// In {0, 0, 100, 80} the zero pulse makes no rumble and takes no time, so the 80 ms pulse is due
// at 0.1 s. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(DesktopDeviceBridge, DesktopVibrationTest,
                         ::testing::Values(PatternCase{"StartsAtOnce", {0, 100}, {{0.0f, 100}}},
                                           PatternCase{"WaitsFirst", {200, 100}, {{0.2f, 100}}},
                                           PatternCase{"OnOffOn", {0, 100, 300, 50}, {{0.0f, 100}, {0.4f, 50}}},
                                           PatternCase{"ZeroLengthPulseIsSkipped", {0, 0, 100, 80}, {{0.1f, 80}}},
                                           PatternCase{"OnlyAWait", {500}, {}}, PatternCase{"Empty", {}, {}}),
                         [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

TEST_F(DesktopDeviceBridgeTest, ANewPatternReplacesThePlayingOneAndABadOneIsIgnored)
{
    testing_support::LogCapture log;
    auto bridge = Make({});
    bridge->Vibrate(std::vector<long>{100, 100});
    // Stops at 50 ms, before the first pattern's pulse is due at 100 ms, so that pulse must not
    // appear later.
    Run(*bridge, 0.05f, 0.05f);
    bridge->Vibrate(std::vector<long>{0, 30});
    // The negative entry rejects this whole pattern and leaves {0, 30} playing.
    bridge->Vibrate(std::vector<long>{0, -5});
    EXPECT_TRUE(log.HasError("negative"));
    Run(*bridge, 1.0f, 0.05f);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0].second, 30);
}

TEST_F(DesktopDeviceBridgeTest, TheDeviceIdIsStableForTheInstall)
{
    const std::string id = Make({})->GetDeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // A new bridge over the same folder can only repeat the id by reading what the first one
    // stored.
    EXPECT_EQ(Make({})->GetDeviceUniqueIdentifier(), id);

    testing_support::LogCapture log;
    // A stored value of the wrong form is replaced by a new id, and the log tells of it without
    // showing that id.
    platform_tests::WriteFile(folder / "DeviceId", "tampered");
    const std::string remade = Make({})->GetDeviceUniqueIdentifier();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, id);
    EXPECT_TRUE(log.HasError("malformed"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(remade), std::string::npos);
}

TEST_F(DesktopDeviceBridgeTest, TheAdvertisingIdIsGivenOnlyWhenTrackingIsAllowed)
{
    struct Answer
    {
        std::string id;
        bool tracking;
        std::string error;
    };
    std::vector<Answer> answers;
    auto record = [&answers](const std::string& id, bool tracking, const std::string& error) {
        answers.push_back({id, tracking, error});
    };

    auto limited = Make({});
    limited->RequestAdvertisingIdentifier(record);
    EXPECT_TRUE(answers.empty());  // the answer comes with a pump
    limited->Pump(0.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "");
    EXPECT_FALSE(answers[0].tracking);
    EXPECT_FALSE(answers[0].error.empty());

    DesktopDeviceConfig allowing;
    allowing.trackingAllowed = true;
    auto tracked = Make(allowing);
    tracked->RequestAdvertisingIdentifier(record);
    tracked->RequestAdvertisingIdentifier(record);
    tracked->Pump(0.0f);
    ASSERT_EQ(answers.size(), 3u);
    // 36 characters is a UUID with its hyphens, and index 14 is its version digit, where 4 means
    // random. One pump answers both waiting requests with the same id.
    EXPECT_EQ(answers[1].id.size(), 36u);
    EXPECT_EQ(answers[1].id[14], '4');
    EXPECT_TRUE(answers[1].tracking);
    EXPECT_EQ(answers[1].error, "");
    EXPECT_EQ(answers[2].id, answers[1].id);
}

TEST_F(DesktopDeviceBridgeTest, TheLaunchLinkGoesToReceiveUriOfTheNamedObjectOnThePump)
{
    testing_support::LogCapture log;
    DesktopDeviceConfig config;
    config.launchUri = "steelhorde://open?campaign=7";
    auto bridge = Make(config);
    bridge->StartDeepLink("LogServerManager");
    EXPECT_TRUE(sent.empty());
    bridge->Pump(0.0f);
    EXPECT_EQ(sent, (std::vector<Sent>{{"LogServerManager", "ReceiveURI", "steelhorde://open?campaign=7"}}));
    bridge->Pump(0.0f);
    EXPECT_EQ(sent.size(), 1u);

    // Asking again sends the link again, this time to an object that the scene callback refuses,
    // so the error must name it.
    bridge->StartDeepLink("Gone");
    bridge->Pump(0.0f);
    EXPECT_TRUE(log.HasError("'Gone'"));

    auto noLink = Make({});
    sent.clear();
    noLink->StartDeepLink("LogServerManager");
    noLink->Pump(0.0f);
    EXPECT_TRUE(sent.empty());
}

TEST_F(DesktopDeviceBridgeTest, OpensOnlyWebAndStoreLinks)
{
    testing_support::LogCapture log;
    auto bridge = Make({});
    // The scheme is matched without regard to case, and the link is handed on exactly as given.
    for (const char* url : {"https://store.example/app", "HTTP://example.test", "market://details?id=x"})
        EXPECT_TRUE(bridge->OpenUrl(url)) << url;
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x"})
        EXPECT_FALSE(bridge->OpenUrl(url)) << url;
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example/app", "HTTP://example.test", "market://details?id=x"}));
}

}  // namespace
