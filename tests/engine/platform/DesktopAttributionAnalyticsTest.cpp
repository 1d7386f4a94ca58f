/*
 * Checks the desktop analytics through their two outputs: a file that gains one JSON object per
 * tracked event, and an optional endpoint that is sent the event as a POST. The fixture pins the
 * global clock so that the written time is known, and owns a temporary folder for the file. The
 * file can be read straight after TrackEvent, while a post moves only when the HTTP client and the
 * analytics object are both pumped.
 */
#include "engine/platform/DesktopAttributionAnalytics.h"
#include "engine/core/DateTime.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {
using engine::AnalyticsEvent;

// Parses into ordered_json because plain json sorts its keys, which would hide parameters written
// in the wrong order. A line that is not JSON, even a blank one, makes parse throw and fails the
// test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(platform_tests::ReadFile(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class DesktopAttributionAnalyticsTest : public ::testing::Test
{
protected:
    // The clock is process-wide, so the destructor must reset it before the member it points to is
    // destroyed.
    DesktopAttributionAnalyticsTest() { engine::DateTime::SetClock(&clock); }
    ~DesktopAttributionAnalyticsTest() override { engine::DateTime::SetClock(nullptr); }

    // 5.9 seconds after the epoch, so rounding would give 6 where truncation gives 5.
    engine::FixedWallClock clock{engine::DateTime(1970, 1, 1, 0, 0, 5, 900)};
    platform_tests::TempFolder folder;
};

TEST_F(DesktopAttributionAnalyticsTest, AppendsOneJsonLinePerEventWithParametersInOrder)
{
    engine::DesktopAttributionAnalytics analytics(folder / "analytics.jsonl");
    AnalyticsEvent ad("tok_ad");
    ad.AddCallbackParameter("id", "免费转盘");
    ad.AddCallbackParameter("type", "1");
    analytics.TrackEvent(ad);
    AnalyticsEvent repeated("tok_stage");
    repeated.AddCallbackParameter("id", "-2");
    // Repeats the key on purpose: the later value replaces the earlier one.
    repeated.AddCallbackParameter("id", "-10");
    analytics.TrackEvent(repeated);
    analytics.TrackEvent(AnalyticsEvent("tok_open"));

    const auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at("token"), "tok_ad");
    EXPECT_EQ(lines[0].at("parameters").dump(), R"({"id":"免费转盘","type":"1"})");
    EXPECT_EQ(lines[0].at("created"), 5);  // whole seconds, the fraction dropped
    EXPECT_EQ(lines[1].at("parameters").dump(), R"({"id":"-10"})");
    EXPECT_TRUE(lines[2].at("parameters").empty());
}

TEST_F(DesktopAttributionAnalyticsTest, PostsToTheEndpointAndLogsAFailureWithoutTheData)
{
    testing_support::LogCapture log;
    testing_support::LoopbackServer server;
    server.OnPost("/track", [](const testing_support::LoopbackServer::Received&, httplib::Response& response) {
        response.status = 500;
    });
    server.Start();
    engine::HttpClient client;
    engine::DesktopAttributionAnalytics analytics(folder / "analytics.jsonl", server.Url("/track"), &client);

    AnalyticsEvent event("tok_id");
    event.AddCallbackParameter("player_id", "38400000-8cf0-11bd-b23e-10b96e40000d");
    analytics.TrackEvent(event);
    // The client moves the transfer before the analytics look at its result. The round limit turns
    // a lost post into a failed assertion.
    for (int round = 0; round < 2000 && analytics.GetPendingPostCount() > 0; ++round) {
        client.Pump();
        analytics.Pump();
        client.Wait(50);
    }
    ASSERT_EQ(analytics.GetPendingPostCount(), 0u);

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse(received[0].body).at("token"), "tok_id");
    EXPECT_TRUE(log.HasError("status 500"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("38400000"), std::string::npos);
}

}  // namespace
