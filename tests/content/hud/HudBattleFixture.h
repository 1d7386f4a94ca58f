#pragma once
#include "engine/platform/AttributionAnalytics.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/InitGameManager.h"
#include "game/hud/BattleHUD.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace hud_test {

// A battle entered the way the menus enter it, with the real screen: what the tests of the HUD and the battle's
// panels look at. Analytics events are recorded.
class HudBattleFixture : public battle_test::BattleSceneFixture
{
protected:
    HudBattleFixture();

    static game::InitGameManager& Controller() { return *game::InitGameManager::Instance(); }
    static game::BattleHUD& Hud();
    static game::BattleDataModel& Data() { return *Controller().battleData; }
    static std::optional<std::string> TopPanel();
    // The parameters of the last event sent with the row of `name`; none when it was not sent.
    std::optional<std::vector<std::pair<std::string, std::string>>> LastEvent(const std::string& name) const;

    std::vector<engine::AnalyticsEvent> events;
};

}  // namespace hud_test
