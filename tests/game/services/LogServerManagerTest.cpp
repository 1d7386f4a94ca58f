/*
 * Exercises the logging service against real HTTP servers on the local machine, with the device
 * and the analytics replaced by fakes. Each test registers its handlers and starts its server
 * first, then builds the manager with settings that point at it, because the addresses must be in
 * place before the component is created. Requests finish only while frames run and the HTTP client
 * is given time, so PumpUntil does both until a condition holds. The tests then inspect what the
 * server received, what was logged and what was saved.
 */
#include "game/services/LogServerManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/game/framework/state/StateFixture.h"
#include "tests/support/RecordingAnalytics.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using testing_support::LoopbackServer;

// Stands in for the phone. The identifier request is answered later, from Pump, so the manager has
// to cope with an ID that is not there at once.
class FakeDevice final : public engine::DeviceBridge
{
public:
    std::vector<std::string> deepLinkObjects;
    std::string advertisingId = "ad-id-1234";

    void Vibrate(std::span<const long>) override {}
    std::string GetDeviceUniqueIdentifier() override { return "device-5678"; }
    void RequestAdvertisingIdentifier(AdvertisingIdCallback callback) override { pending = std::move(callback); }
    void StartDeepLink(std::string_view objectName) override { deepLinkObjects.emplace_back(objectName); }
    bool OpenUrl(std::string_view) override { return false; }
    void Pump(float) override
    {
        // The exchange empties pending before the call, so each request is answered once, and a
        // new request made inside the callback is kept for the next Pump.
        if (auto callback = std::exchange(pending, nullptr)) callback(advertisingId, true, "");
    }

private:
    AdvertisingIdCallback pending;
};

class LogServerManagerTest : public state_test::StateFixture
{
protected:
    // The current settings are copied before any test changes them; the destructor puts them back,
    // as they are global and would carry over into later tests.
    LogServerManagerTest() : savedSettings(engine::Settings::Current())
    {
        auto fake = std::make_unique<FakeDevice>();
        // The platform services own the device after the move, so only a plain pointer is kept for
        // inspection.
        device = fake.get();
        engine::PlatformServices::Get().SetDevice(std::move(fake));
        engine::PlatformServices::Get().SetAnalytics(std::make_unique<testing_support::RecordingAnalytics>(events));
    }
    ~LogServerManagerTest() override { engine::Settings::SetCurrent(savedSettings); }

    // The manager with its addresses pointing at `server` (or at nothing for an empty address).
    game::LogServerManager* MakeManager(const std::string& eventServer, const std::string& deepLinkServer)
    {
        // Starts from the saved settings rather than the current ones, so an address from an
        // earlier call cannot linger.
        engine::Settings settings = savedSettings;
        settings.Set("EventServerUrl", eventServer);
        settings.Set("DeepLinkServerUrl", deepLinkServer);
        engine::Settings::SetCurrent(settings);
        return engine::SceneObject::Create("LogServerManager")->AddComponent<game::LogServerManager>();
    }

    bool PumpUntil(const std::function<bool()>& done, int frames = 2000)
    {
        engine::HttpClient& http = engine::PlatformServices::Get().GetHttp();
        return RunUntil(
            [&] {
                // Gives the network real time in every frame; simulated frames alone could run out
                // before a local server has answered.
                http.Wait(5);
                return done();
            },
            frames);
    }

    int CountEvents(std::string_view token) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const engine::AnalyticsEvent& e) { return e.token == token; }));
    }
    // Looks the token up in the event table by name, so the tests need not repeat token values. An
    // unknown name gives an empty string.
    std::string TokenOf(std::string_view name) const
    {
        for (const auto& row : manager->m_eventDatas)
            if (row->EventName == name) return row->ToKen;
        return {};
    }

    engine::Settings savedSettings;
    FakeDevice* device = nullptr;
    std::vector<engine::AnalyticsEvent> events;
};

TEST_F(LogServerManagerTest, StartUpReadsTheDeviceStartsTheLinkPluginAndReportsTheAdvertisingId)
{
    auto* server = MakeManager("", "");
    // The advertising ID arrives through the device's Pump, so frames must run before it can be
    // checked.
    RunFrames(2);

    EXPECT_EQ(server->PhoneUid, "device-5678");
    EXPECT_EQ(device->deepLinkObjects, (std::vector<std::string>{"LogServerManager"}));
    EXPECT_EQ(server->adid, std::optional<std::string>("ad-id-1234"));
    EXPECT_EQ(CountEvents(TokenOf("set_player_id")), 1);
    // The ID is used for reporting but must not appear in any log line.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("ad-id-1234"), std::string::npos) << line.text;
    EXPECT_TRUE(log.HasInfo("no event server is set"));
}

TEST_F(LogServerManagerTest, TheFirstLinkOfAnInstallIsPostedOnceAsAFiveSectionForm)
{
    LoopbackServer deepLink;
    deepLink.OnPost("/event/adtracker/facebook/deeplink/", [](const auto&, httplib::Response& r) { r.status = 200; });
    deepLink.Start();
    auto* server = MakeManager("", "127.0.0.1:" + std::to_string(deepLink.Port()));
    RunFrames(1);

    // An empty link must not use up the one post an install is allowed, so the flag stays false.
    server->GetSceneObject()->SendMessage("ReceiveURI", std::string(""));
    EXPECT_FALSE(Save().HaveSendDeep);
    server->GetSceneObject()->SendMessage("ReceiveURI", std::string("steelhorde://open?c=7"));
    EXPECT_TRUE(Save().HaveSendDeep);  // set before the post completes
    // Arrives while the first post is still under way and is dropped, because the flag is already
    // set.
    server->ReceiveURI("steelhorde://open?c=8");
    ASSERT_TRUE(PumpUntil([&] { return log.HasInfo("Form upload complete!"); }));
    // A few more frames give an unwanted second post the chance to show up before the requests are
    // counted.
    RunFrames(5);

    const auto requests = deepLink.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // A vector of pairs, so the order of the five sections is compared as well as their contents.
    // The link is the first one, c=7.
    const std::vector<std::pair<std::string, std::string>> form{{"app_name", "ashgrove ranger drill"},
                                                                {"uid", "device-5678"},
                                                                {"uid_field", "adid"},
                                                                {"phone_platform", "android"},
                                                                {"ad", "steelhorde://open?c=7"}};
    EXPECT_EQ(requests[0].formFields, form);
    EXPECT_EQ(CountEvents(TokenOf("deeplink")), 1);
}

TEST_F(LogServerManagerTest, ADeepLinkServerThatIsDownIsLoggedAndNeverRetried)
{
    // Nothing listens on this port, so the connection fails instead of being answered.
    auto* server = MakeManager("", "127.0.0.1:" + std::to_string(testing_support::ClosedPort()));
    RunFrames(1);
    server->ReceiveURI("steelhorde://open");
    // The running count reaches zero on failure as well as on success, so the missing upload
    // message below is what tells the two apart.
    ASSERT_TRUE(PumpUntil([&] { return engine::PlatformServices::Get().GetHttp().GetRunningCount() == 0; }));
    RunFrames(2);
    EXPECT_FALSE(log.HasInfo("Form upload complete!"));
    // The flag is not taken back after a failure, so this link is given up.
    EXPECT_TRUE(Save().HaveSendDeep);
    EXPECT_EQ(engine::PlatformServices::Get().GetHttp().GetRunningCount(), 0u);
}

TEST_F(LogServerManagerTest, AnEventRecordCarriesTheMethodsValuesAndItsType)
{
    // Inside this test the name hides the fixture's list of analytics events.
    LoopbackServer events;
    events.OnPost("/event/", [](const auto&, httplib::Response& r) { r.status = 201; });
    events.Start();
    auto* server = MakeManager(events.Url(""), "");
    RunFrames(2);

    server->EventValue = 5;
    server->LogRewardVideo();
    EXPECT_EQ(server->EventValue, 0);  // reset as the post starts
    ASSERT_TRUE(PumpUntil([&] { return log.HasInfo("Status Code: 201"); }));

    const auto requests = events.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].contentType, "application/json");
    // The ordered variant keeps the keys as they were sent; plain nlohmann::json sorts them by
    // name, and the order check below would fail.
    const auto body = nlohmann::ordered_json::parse(requests[0].body)["event"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "uid", "uid_field", "app_name", "phone_platform", "value",
                                              "income", "version", "created", "adid", "idfa", "imei", "ad_platform",
                                              "android_id", "type"}));
    EXPECT_EQ(body["name"], "广告_视频双倍");
    EXPECT_EQ(body["value"], 5);
    EXPECT_EQ(body["type"], "video");
    EXPECT_EQ(body["adid"], "ad-id-1234");
    // The key is sent even though it has no value, so the record keeps its full set of fields.
    EXPECT_TRUE(body["idfa"].is_null());
    EXPECT_EQ(body["created"], game::LogServerManager::UnixSeconds(engine::DateTime::UtcNow()));
}

TEST_F(LogServerManagerTest, EventTypesFollowTheNameAndTheInterstitialTestWins)
{
    // The last name contains both the advert prefix and the interstitial word and must come out as
    // screen. A missing name counts as normal.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{{std::nullopt, "normal"},
                                                                                {"进入关卡", "normal"},
                                                                                {"广告_视频复活", "video"},
                                                                                {"插屏_关卡结束", "screen"},
                                                                                {"广告_插屏", "screen"}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(game::LogServerManager::EventType(name), type) << name.value_or("(none)");
}

TEST_F(LogServerManagerTest, UnixSecondsDropTheFraction)
{
    EXPECT_EQ(game::LogServerManager::UnixSeconds(engine::DateTime(1970, 1, 1)), 0);
    // 999 milliseconds are cut off, not rounded up to 1.
    EXPECT_EQ(game::LogServerManager::UnixSeconds(engine::DateTime(1970, 1, 1, 0, 0, 0, 999)), 0);
    EXPECT_EQ(game::LogServerManager::UnixSeconds(engine::DateTime(2001, 9, 9, 1, 46, 40)), 1'000'000'000);
}

TEST_F(LogServerManagerTest, TheLevelRecordIsPostedWithItsResultAndAnEmptyCustomPart)
{
    LoopbackServer events;
    events.OnPost("/event/", [](const auto&, httplib::Response& r) { r.status = 200; });
    events.Start();
    auto* server = MakeManager(events.Url("/"), "");
    RunFrames(2);
    // Entering the level 75.6 seconds ago must be reported as 75, since the fraction is dropped.
    manager->LastEnterTime = engine::DateTime::Now().AddSeconds(-75.6);

    server->LogMissionPassEvent("Stage_3_2", 1);
    ASSERT_TRUE(PumpUntil([&] { return !events.Requests().empty(); }));

    const auto stage = nlohmann::json::parse(events.Requests()[0].body)["stage"];
    EXPECT_EQ(stage["sid"], "Stage_3_2");
    EXPECT_EQ(stage["time"], 75);
    EXPECT_EQ(stage["result"], 1);
    // An empty object, which is not the same as null or a missing key.
    EXPECT_EQ(stage["custom"], nlohmann::json::object());
    EXPECT_EQ(server->levelTime, 0);
}

TEST_F(LogServerManagerTest, TheCountryLookupRetriesAGarbledOrFailedAnswerEveryTenSeconds)
{
    LoopbackServer events;
    int answers = 0;
    // The first answer is a page that is not JSON; each later one is valid. One retry is therefore
    // enough to succeed.
    events.OnGet("/event/country/", [&](const auto&, httplib::Response& r) {
        if (answers++ == 0)
            r.set_content("<html>busy</html>", "text/html");
        else
            r.set_content(R"({"ip": "127.0.0.1", "country": "BR"})", "application/json");
    });
    events.Start();
    auto* server = MakeManager(events.Url(""), "");
    RunFrames(2);
    Save().ShowAdTimes = 19;

    server->synchronousIp();
    // The call itself raises the counter from 19 to 20, before any answer has come in.
    EXPECT_EQ(Save().ShowAdTimes, 20);
    EXPECT_TRUE(server->isRequest);
    ASSERT_TRUE(PumpUntil([&] { return events.Requests().size() == 1; }));
    RunFor(5.0f);
    server->synchronousIp();  // a lookup is running: no second one
    EXPECT_EQ(events.Requests().size(), 1u);
    // Together with the 5 seconds above this makes 10.5, just past the retry delay of ten seconds.
    RunFor(5.5f);
    ASSERT_TRUE(PumpUntil([&] { return !server->isRequest; }));
    EXPECT_EQ(Save().nowCountry, "BR");
    // Exactly the garbled lookup and its retry; the call made in between added none.
    EXPECT_EQ(events.Requests().size(), 2u);
}

TEST_F(LogServerManagerTest, LongMessagesAreLoggedInThousandCharacterChunks)
{
    auto* server = MakeManager("", "");
    // An empty message must not leave an empty remainder line in the log.
    server->loge("");
    EXPECT_TRUE(log.Lines().empty() || !log.HasError("[Validator]"));

    // Exactly one full chunk, so there is no remainder line. One more character, as in the next
    // call, puts the rest on a line with the [Validator] prefix.
    server->loge(std::string(1000, 'a'));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string(1000, 'a')), 1);
    EXPECT_FALSE(log.HasError("[Validator]"));

    server->loge(std::string(1000, 'b') + "c");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string(1000, 'b')), 1);
    EXPECT_TRUE(log.HasError("[Validator]  jsonString ++   :c"));

    // Characters, not bytes: a chunk never splits a character.
    std::string wide;
    // Each of these characters takes three bytes in UTF-8. Cutting after 1000 bytes would split
    // the 334th, as 333 * 3 = 999; cutting after 1000 characters leaves exactly one whole
    // character.
    for (int i = 0; i < 1001; ++i)
        wide += "国";
    server->loge(wide);
    EXPECT_TRUE(log.HasError("[Validator]  jsonString ++   :国"));
}

}  // namespace
