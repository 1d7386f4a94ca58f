/*
 * Runs the simulated ad provider through loading, showing, closing and failing, and compares the
 * exact order of its callbacks. Time moves only through Pump, so no test waits for a real clock.
 * Calls such as ShowRewardedVideo or Close queue their callbacks and the next Pump delivers them,
 * which is why Pump(0) appears wherever a test wants the events without letting time pass. The
 * recorder turns each callback into a short text, and taking the list empties it for the next
 * check.
 */
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::AdError;
using engine::AdPlacement;
using engine::DesktopAdConfig;
using engine::DesktopAdProvider;

// Records every callback by name, with its argument where it has one.
class AdRecorder
{
public:
    // The callbacks capture this recorder's address, so it must stay alive and in place for as
    // long as a provider may call them.
    engine::AdListener Listener()
    {
        engine::AdListener l;
        l.onRewardedVideoOpened = [this] { events.push_back("RewardedOpened"); };
        l.onRewardedVideoClosed = [this] { events.push_back("RewardedClosed"); };
        l.onRewardedVideoAvailabilityChanged = [this](bool available) {
            events.push_back(available ? "Available" : "Unavailable");
        };
        l.onRewardedVideoStarted = [this] { events.push_back("RewardedStarted"); };
        l.onRewardedVideoEnded = [this] { events.push_back("RewardedEnded"); };
        l.onRewardedVideoRewarded = [this](const AdPlacement& p) {
            events.push_back("Rewarded " + p.rewardName + " x" + std::to_string(p.rewardAmount));
        };
        l.onRewardedVideoShowFailed = [this](const AdError& e) {
            events.push_back("RewardedShowFailed " + std::to_string(e.code));
        };
        l.onRewardedVideoClicked = [this](const AdPlacement&) { events.push_back("RewardedClicked"); };
        l.onInterstitialReady = [this] { events.push_back("InterstitialReady"); };
        l.onInterstitialLoadFailed = [this](const AdError& e) {
            events.push_back("InterstitialLoadFailed " + std::to_string(e.code));
        };
        l.onInterstitialShowSucceeded = [this] { events.push_back("InterstitialShowSucceeded"); };
        l.onInterstitialShowFailed = [this](const AdError& e) {
            events.push_back("InterstitialShowFailed " + std::to_string(e.code));
        };
        l.onInterstitialClicked = [this] { events.push_back("InterstitialClicked"); };
        l.onInterstitialOpened = [this] { events.push_back("InterstitialOpened"); };
        l.onInterstitialClosed = [this] { events.push_back("InterstitialClosed"); };
        return l;
    }
    // Leaves the list empty, so a check sees only what arrived since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

private:
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class DesktopAdProviderTest : public ::testing::Test
{
protected:
    // A provider with a rewarded video loaded and nothing pending.
    void Start(DesktopAdConfig config)
    {
        // These three times replace whatever the caller set, because the tests count their frames
        // against them. Only the other options of the config get through.
        config.loadSeconds = 1.0f;
        config.showSeconds = 5.0f;
        config.timeoutSeconds = 30.0f;
        provider = std::make_unique<DesktopAdProvider>(config);
        ads().SetListener(recorder.Listener());
        ads().Init("5bc27aba");
        ads().Pump(1.0f);
        // The one second pumped above completes the first load, which Init starts by itself. This
        // needs a config with fill; without it no video arrives and the assertion fails.
        ASSERT_EQ(recorder.Take(), (Events{"Available"}));
    }
    // Frames of `dt` real seconds for `seconds`.
    void Run(float seconds, float dt = 0.5f)
    {
        // Run(4.5f) makes nine pumps of 0.5 s. Half seconds add up exactly in a float, whereas a
        // step such as 0.1 could drift and give one pump more or less.
        for (float t = 0.0f; t < seconds; t += dt)
            ads().Pump(dt);
    }
    // Valid only once Start, or the test itself, has created the provider.
    DesktopAdProvider& ads() { return *provider; }

    std::unique_ptr<DesktopAdProvider> provider;
    AdRecorder recorder;
};

struct RewardedCase
{
    const char* name;
    DesktopAdConfig::RewardOrder order;
    DesktopAdConfig::ShowOutcome outcome;
    float closeAfter;  // the close control is pressed after this long; < 0 never
    Events expected;   // after the show's own opening callbacks
};

void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }

class DesktopAdRewardedTest : public DesktopAdProviderTest, public ::testing::WithParamInterface<RewardedCase>
{};

TEST_P(DesktopAdRewardedTest, CallsBackInTheNetworksOrder)
{
    DesktopAdConfig config;
    config.rewardOrder = GetParam().order;
    config.outcome = GetParam().outcome;
    Start(config);

    ads().ShowRewardedVideo();
    EXPECT_TRUE(recorder.Take().empty());  // nothing inside the call itself
    // No time passes, so what arrives here belongs to the opening alone. A hanging ad opens and
    // starts like a playing one, and differs only in how it ends.
    ads().Pump(0.0f);
    const Events opening = recorder.Take();
    if (GetParam().outcome != DesktopAdConfig::ShowOutcome::FailsToShow)
        EXPECT_EQ(opening, (Events{"Unavailable", "RewardedOpened", "RewardedStarted"}));
    else
        EXPECT_EQ(opening, (Events{"RewardedShowFailed 520"}));

    if (GetParam().closeAfter >= 0.0f) {
        Run(GetParam().closeAfter);
        ads().Close();
        ads().Pump(0.0f);
    } else {
        // Long enough for the slowest row: the 30 s time-out, with room for the 1 s reload after
        // it.
        Run(40.0f);
    }
    Events after = recorder.Take();
    std::erase(after, "Available");  // the reload after the close, whenever it lands
    EXPECT_EQ(after, GetParam().expected);
    EXPECT_EQ(ads().GetShowing(), DesktopAdProvider::Showing::Nothing);
}

// A show left alone ends after 5 s and pays its reward before or after the close, depending on the
// order chosen. Closing at 2 s comes before the end, so neither the end nor the reward is
// reported. A hung ad is given up at 30 s with error 521 and no close callback, but a player who
// closes it at 10 s gets the normal close and no error.
INSTANTIATE_TEST_SUITE_P(
    DesktopAdProvider, DesktopAdRewardedTest,
    ::testing::Values(RewardedCase{"RewardThenClose",
                                   DesktopAdConfig::RewardOrder::RewardThenClose,
                                   DesktopAdConfig::ShowOutcome::Plays,
                                   -1.0f,
                                   {"RewardedEnded", "Rewarded Virtual Item x1", "RewardedClosed"}},
                      RewardedCase{"CloseThenReward",
                                   DesktopAdConfig::RewardOrder::CloseThenReward,
                                   DesktopAdConfig::ShowOutcome::Plays,
                                   -1.0f,
                                   {"RewardedEnded", "RewardedClosed", "Rewarded Virtual Item x1"}},
                      RewardedCase{"ClosedBeforeTheEnd",
                                   DesktopAdConfig::RewardOrder::RewardThenClose,
                                   DesktopAdConfig::ShowOutcome::Plays,
                                   2.0f,
                                   {"RewardedClosed"}},
                      RewardedCase{"FailsToShow",
                                   DesktopAdConfig::RewardOrder::RewardThenClose,
                                   DesktopAdConfig::ShowOutcome::FailsToShow,
                                   -1.0f,
                                   {}},
                      RewardedCase{"HangsUntilTheTimeOut",
                                   DesktopAdConfig::RewardOrder::RewardThenClose,
                                   DesktopAdConfig::ShowOutcome::Hangs,
                                   -1.0f,
                                   {"RewardedShowFailed 521"}},
                      RewardedCase{"HungThenClosedByThePlayer",
                                   DesktopAdConfig::RewardOrder::RewardThenClose,
                                   DesktopAdConfig::ShowOutcome::Hangs,
                                   10.0f,
                                   {"RewardedClosed"}}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(DesktopAdProviderTest, TheOverlayStaysForTheShowTimeAndTheVideoReloadsAfter)
{
    Start({});
    ads().ShowRewardedVideo();
    // 4.5 s is just short of the 5 s show. The next second passes the end at 5.0, and the one
    // after it passes 6.0, when the 1 s reload is done.
    Run(4.5f);
    EXPECT_EQ(ads().GetShowing(), DesktopAdProvider::Showing::RewardedVideo);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    Run(1.0f);
    EXPECT_EQ(ads().GetShowing(), DesktopAdProvider::Showing::Nothing);
    Run(1.0f);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    EXPECT_EQ(recorder.Take().back(), "Available");
}

TEST_F(DesktopAdProviderTest, APauseFreezesTheAdOnScreen)
{
    Start({});
    ads().ShowRewardedVideo();
    ads().OnApplicationPause(true);
    // Sixty seconds would outlast both the 5 s show and the 30 s time-out if paused time counted.
    Run(60.0f);
    EXPECT_EQ(ads().GetShowing(), DesktopAdProvider::Showing::RewardedVideo);
    ads().OnApplicationPause(false);
    Run(5.0f);
    EXPECT_EQ(ads().GetShowing(), DesktopAdProvider::Showing::Nothing);
}

TEST_F(DesktopAdProviderTest, ShowingWithoutAVideoOrOverAnotherAdFails)
{
    Start({});
    ads().ShowRewardedVideo();
    ads().Pump(0.0f);
    recorder.Take();
    // With a video already on screen, both kinds of ad are refused with 510, and the running video
    // is left alone.
    ads().ShowRewardedVideo();
    ads().ShowInterstitial();
    ads().Pump(0.0f);
    EXPECT_EQ(recorder.Take(), (Events{"RewardedShowFailed 510", "InterstitialShowFailed 510"}));

    DesktopAdConfig empty;
    empty.fill = false;
    DesktopAdProvider dry(empty);
    // Both providers report to the same recorder. The events do not mix, because the fixture's
    // provider is not pumped again in this test.
    dry.SetListener(recorder.Listener());
    dry.Init("5bc27aba");
    for (int i = 0; i < 10; ++i)
        dry.Pump(1.0f);
    EXPECT_FALSE(dry.IsRewardedVideoAvailable());
    dry.ShowRewardedVideo();
    dry.Pump(0.0f);
    // An empty provider answers 509. It has sent no "Unavailable" either, since the availability
    // never changed.
    EXPECT_EQ(recorder.Take(), (Events{"RewardedShowFailed 509"}));
}

TEST_F(DesktopAdProviderTest, InterstitialsLoadShowAndClose)
{
    Start({});
    // Unlike the rewarded video, an interstitial is not loaded by Init and has to be asked for.
    EXPECT_FALSE(ads().IsInterstitialReady());
    ads().LoadInterstitial();
    ads().LoadInterstitial();  // a second load while one runs changes nothing
    Run(1.0f);
    EXPECT_TRUE(ads().IsInterstitialReady());
    ads().ShowInterstitial();
    ads().Pump(0.0f);
    // Click and Close follow each other without a pump between them, so the one Pump below must
    // deliver both in the order of the calls.
    ads().Click();
    ads().Close();
    ads().Pump(0.0f);
    EXPECT_EQ(recorder.Take(), (Events{"InterstitialReady", "InterstitialOpened", "InterstitialShowSucceeded",
                                       "InterstitialClicked", "InterstitialClosed"}));
    // Closing uses up the interstitial and starts no new load.
    EXPECT_FALSE(ads().IsInterstitialReady());
}

TEST_F(DesktopAdProviderTest, AnInterstitialWithoutFillFailsToLoad)
{
    DesktopAdConfig config;
    config.fill = false;
    // Built by hand, because Start insists on a loaded video and this config never gets one.
    provider = std::make_unique<DesktopAdProvider>(config);
    ads().SetListener(recorder.Listener());
    ads().Init("5bc27aba");
    ads().LoadInterstitial();
    Run(1.0f);
    ads().ShowInterstitial();
    ads().Pump(0.0f);
    EXPECT_EQ(recorder.Take(), (Events{"InterstitialLoadFailed 509", "InterstitialShowFailed 509"}));
}

TEST(DesktopAdProvider, ABadKeyLeavesAdsOffWithoutLoggingIt)
{
    // Created before the provider, so that messages from its whole life are captured.
    testing_support::LogCapture log;
    AdRecorder recorder;
    DesktopAdProvider ads;
    ads.SetListener(recorder.Listener());
    ads.Init("not-a-key!");
    EXPECT_FALSE(ads.IsInitialised());
    EXPECT_TRUE(log.HasError("8 hexadecimal"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not-a-key!"), 0);
    // Requests made while ads are off are still answered through Pump, each with 508, so a caller
    // waiting for a callback is not left hanging.
    ads.LoadInterstitial();
    ads.ShowRewardedVideo();
    ads.Pump(1.0f);
    EXPECT_EQ(recorder.Take(), (Events{"InterstitialLoadFailed 508", "RewardedShowFailed 508"}));
}

TEST(DesktopAdProvider, ConfigComesFromTheSettings)
{
    // Parsed without the environment, so variables set on the machine cannot change the values.
    const auto settings = engine::Settings::Parse(
        R"({"AdFill": {"value": false}, "AdShowSeconds": {"value": 2.5}, "AdTimeoutSeconds": {"value": -4}})", "test",
        engine::Settings::NoEnvironment());
    // The load time is not in the settings and keeps its default of 1 s, while the negative
    // time-out of -4 is raised to 0.
    const DesktopAdConfig config = DesktopAdConfig::FromSettings(settings);
    EXPECT_FALSE(config.fill);
    EXPECT_FLOAT_EQ(config.showSeconds, 2.5f);
    EXPECT_FLOAT_EQ(config.loadSeconds, 1.0f);
    EXPECT_FLOAT_EQ(config.timeoutSeconds, 0.0f);
}

}  // namespace
