/*
 * Implements the shared fixture of the battle screen tests: the constructor installs analytics
 * that record events, and the helpers fetch the current screen, the top panel and the last event
 * sent under a name.
 */
#include "tests/content/hud/HudBattleFixture.h"

#include "engine/platform/PlatformServices.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "tests/support/RecordingAnalytics.h"

#include <algorithm>
#include <memory>

namespace hud_test {

HudBattleFixture::HudBattleFixture()
{
    engine::PlatformServices::Get().SetAnalytics(std::make_unique<testing_support::RecordingAnalytics>(events));
}

game::BattleHUD& HudBattleFixture::Hud() { return *Controller().BattleHUD->GetComponent<game::BattleHUD>(); }

std::optional<std::string> HudBattleFixture::TopPanel() { return game::UIManager::Instance()->GetTopPanel(); }

std::optional<std::vector<std::pair<std::string, std::string>>>
HudBattleFixture::LastEvent(const std::string& name) const
{
    const auto& rows = game::MediumManager::Instance()->m_eventDatas;
    // Sent events carry a token and not a name, so the name is first turned into its row's token.
    // The search then runs from the newest event backwards.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r && r->EventName == name; });
    if (row == rows.end()) return std::nullopt;
    for (auto sent = events.rbegin(); sent != events.rend(); ++sent)
        if (sent->token == (*row)->ToKen) return sent->callbackParameters;
    return std::nullopt;
}

}  // namespace hud_test
