/*
 * Runs the platform services inside a live engine and checks what reaches game code as frames
 * pass: a launch link, an HTTP answer, ad callbacks and saved preferences. Small behaviours
 * attached to scene objects record what arrives, and the tests step frames by hand before reading
 * those records. The launch link, the data path and the current preference store are reached
 * through static calls, so the fixture sets them up before a test and resets them afterwards.
 */
#include "engine/platform/PlatformServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WaitForRequest.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <variant>
#include <vector>

namespace {
using engine::PlatformServices;

// Stands for the game's event-server client: takes the link through its message handler.
class LinkReceiver : public engine::Behaviour
{
public:
    std::vector<std::string> links;

protected:
    void Awake() override
    {
        // std::get_if gives null when the message carries another type, so a non-text argument
        // leaves `links` unchanged.
        RegisterMessage("ReceiveURI", [this](const engine::MessageArg& arg) {
            if (const auto* text = std::get_if<std::string>(&arg)) links.push_back(*text);
        });
    }
};

// Fetches `url` in a routine and keeps what came back.
class Fetcher : public engine::Behaviour
{
public:
    // Must be set before Start() runs; the test assigns it right after AddComponent and before it
    // steps a frame.
    std::string url;
    long code = -1;
    std::string body;
    bool finished = false;

protected:
    void Start() override { StartRoutine(Fetch()); }

private:
    // The request is a local of the coroutine, so it stays alive across the co_await. `finished`
    // is set last: whoever sees it true also finds `code` and `body` filled in.
    engine::Routine Fetch()
    {
        const auto request = PlatformServices::Get().GetHttp().Get(url);
        co_await engine::WaitForRequest(request);
        code = request->GetResponseCode();
        body = request->GetBody();
        finished = true;
    }
};

class PlatformServicesTest : public testing_support::EngineFixture
{
protected:
    // The data path comes first, so a preference store opened after the reset already finds the
    // test's folder in place.
    PlatformServicesTest()
    {
        engine::DataPaths::SetPersistentDataPath(DataDir());
        engine::PlayerPrefs::ResetCurrent();
    }
    // Runs before the base fixture's destructor, so the resets happen while EngineFixture still
    // exists.
    ~PlatformServicesTest() override
    {
        PlatformServices::SetLaunchDeepLink("");
        engine::PlayerPrefs::ResetCurrent();
        engine::DataPaths::Reset();
    }
};

TEST_F(PlatformServicesTest, TheLaunchLinkReachesReceiveUriOfTheNamedObject)
{
    PlatformServices::SetLaunchDeepLink("steelhorde://invite?from=42");
    engine::SceneObject* manager = engine::SceneObject::Create("LogServerManager");
    auto* receiver = manager->AddComponent<LinkReceiver>();

    PlatformServices::Get().GetDevice().StartDeepLink("LogServerManager");
    // Delivery waits for a frame: nothing has arrived when StartDeepLink returns. The three extra
    // frames further down show that the link is not sent again.
    EXPECT_TRUE(receiver->links.empty());
    RunFrames(1);
    EXPECT_EQ(receiver->links, (std::vector<std::string>{"steelhorde://invite?from=42"}));
    RunFrames(3);
    EXPECT_EQ(receiver->links.size(), 1u);
}

TEST_F(PlatformServicesTest, ALinkForAMissingObjectIsDroppedWithAnErrorLine)
{
    PlatformServices::SetLaunchDeepLink("steelhorde://invite");
    PlatformServices::Get().GetDevice().StartDeepLink("NoSuchObject");
    RunFrames(1);
    EXPECT_TRUE(log.HasError("NoSuchObject"));
}

TEST_F(PlatformServicesTest, ARoutineAwaitsARequestPumpedByTheFrames)
{
    testing_support::LoopbackServer server;
    server.OnGet("/event/country/", [](const testing_support::LoopbackServer::Received&, httplib::Response& response) {
        response.set_content(R"({"ip": "127.0.0.1", "country": "CN"})", "application/json");
    });
    server.Start();

    auto* fetcher = engine::SceneObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = server.Url("/event/country/");
    engine::HttpClient& http = PlatformServices::Get().GetHttp();
    // An ASSERT, because after a timeout the checks below would read the initial -1 and an empty
    // body.
    ASSERT_TRUE(RunUntil(
        [&] {
            http.Wait(20);  // lets the loopback answer between frames
            return fetcher->finished;
        },
        2000));
    EXPECT_EQ(fetcher->code, 200);
    EXPECT_EQ(fetcher->body, R"({"ip": "127.0.0.1", "country": "CN"})");
}

TEST_F(PlatformServicesTest, AdsAdvanceInRealTimeWhileTheGameIsStopped)
{
    engine::DesktopAdConfig config;
    config.loadSeconds = 0.5f;
    // Install the provider before taking the reference, so that `ads` refers to the new one.
    PlatformServices::Get().SetAds(std::make_unique<engine::DesktopAdProvider>(config));
    engine::AdProvider& ads = PlatformServices::Get().GetAds();
    bool available = false;
    engine::AdListener listener;
    listener.onRewardedVideoAvailabilityChanged = [&available](bool value) { available = value; };
    // The listener is in place before Init starts loading, so the availability change cannot be
    // missed.
    ads.SetListener(listener);
    ads.Init("5bc27aba");

    engine::Time::SetTimeScale(0.0f);
    // With the time scale at 0 game time stands still, yet 0.6 real seconds exceed the 0.5 second
    // load, so the video becomes available.
    RunFor(0.6f);
    EXPECT_TRUE(available);

    // A pause reaches the provider: the shown video does not advance while the app is in the background.
    ads.ShowRewardedVideo();
    GetEngine().SendApplicationPause(true);
    // The 6 seconds after the resume are enough to end the video, so 30 seconds that leave it
    // showing prove that the pause held it.
    RunFor(30.0f, 0.5f);
    // The unchecked cast is valid because this test installed a DesktopAdProvider above.
    auto& desktop = static_cast<engine::DesktopAdProvider&>(ads);
    EXPECT_EQ(desktop.GetShowing(), engine::DesktopAdProvider::Showing::RewardedVideo);
    GetEngine().SendApplicationPause(false);
    RunFor(6.0f, 0.5f);
    EXPECT_EQ(desktop.GetShowing(), engine::DesktopAdProvider::Showing::Nothing);
}

TEST_F(PlatformServicesTest, PreferencesAreSavedOnPauseAndAtShutdown)
{
    const auto file = engine::PlayerPrefs::DefaultPath();
    engine::PlayerPrefs::Current().SetString("Shadows", "High");
    GetEngine().SendApplicationPause(true);
    // A second store opened on the same path reads the disk rather than the memory of Current(),
    // so it proves the save happened.
    EXPECT_EQ(engine::PlayerPrefs(file).GetString("Shadows"), "High");

    // Set after the pause had already saved, so this value needs the save made by Shutdown().
    engine::PlayerPrefs::Current().SetInt("FirstRun", 1);
    GetEngine().Shutdown();
    EXPECT_EQ(engine::PlayerPrefs(file).GetInt("FirstRun"), 1);
}

}  // namespace
