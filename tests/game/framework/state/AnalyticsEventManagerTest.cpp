/*
 * Checks that an event name is turned into the token of its table row and sent with its pairs to
 * the platform service, here a recorder, and that an unknown name sends nothing.
 */
#include "engine/platform/PlatformServices.h"
#include "game/services/AnalyticsEventManager.h"
#include "tests/game/framework/state/StateFixture.h"
#include "tests/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace {

class AnalyticsEventManagerTest : public state_test::StateFixture
{
protected:
    AnalyticsEventManagerTest()
    {
        // The recorder writes into this fixture's vector, so tests read what was sent straight
        // from events.
        engine::PlatformServices::Get().SetAnalytics(std::make_unique<testing_support::RecordingAnalytics>(events));
    }
    std::vector<engine::AnalyticsEvent> events;
};

TEST_F(AnalyticsEventManagerTest, EventsGoOutByTheTokenOfTheirNameWithTheirPairs)
{
    const auto open = std::find_if(manager->m_eventDatas.begin(), manager->m_eventDatas.end(),
                                   [](const auto& row) { return row->EventName == "open"; });
    ASSERT_NE(open, manager->m_eventDatas.end());
    auto* analytics = game::AnalyticsEventManager::Instance();

    analytics->SendEvent("open", {{"id", "7"}, {"type", "1"}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].token, (*open)->ToKen);
    const std::vector<std::pair<std::string, std::string>> pairs = {{"id", "7"}, {"type", "1"}};
    EXPECT_EQ(events[0].callbackParameters, pairs);
    // A sent event also logs its pairs at error level, key and value three spaces apart, so an
    // error entry here does not mean that sending failed.
    EXPECT_TRUE(log.HasError("id   7"));

    analytics->EventNoPram("no_such_event");
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(log.HasError("no_such_event"));
}

}  // namespace
