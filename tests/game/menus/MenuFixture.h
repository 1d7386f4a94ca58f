#pragma once
#include "engine/core/DateTime.h"
#include "engine/platform/AttributionAnalytics.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/UIGetRewardPanel.h"
#include "game/menus/progression/UIMainContentPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace menus_test {

// The game's content with a started facade and a first-run save, a fixed wall clock, and the menu scene entered
// on demand (the frame shows itself and opens the home tab).
class MenuFixture : public testing_support::EngineFixture
{
protected:
    MenuFixture();
    ~MenuFixture() override;

    // Loads the menu scene and runs until the frame's first show is done.
    void EnterMenu();
    game::SaveData& Save() { return game::SaveData::Instance(); }
    game::MediumManager& Medium() { return *game::MediumManager::Instance(); }
    game::UIMainPanel* Frame() { return game::UIMainPanel::Instance.Get(); }
    game::UIMainContentPanel* Home();
    game::UIGetRewardPanel* RewardPanel();
    std::string TopPanel();
    // Queues cards as a producer does and opens the reward panel.
    void OpenRewards(std::vector<std::shared_ptr<game::RewardCardItem>> cards);
    static std::shared_ptr<game::RewardCardItem> Money(int amount);
    static std::shared_ptr<game::RewardCardItem> Gold(int amount);
    // The values of the key "id" of the analytics events of that name, in order.
    std::vector<std::string> EventIds(const std::string& name) const;

    engine::FixedWallClock clock{engine::DateTime(2026, 6, 1, 12, 0, 0)};
    std::vector<engine::AnalyticsEvent> events;
};

}  // namespace menus_test
