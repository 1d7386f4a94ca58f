/*
 * Builds the running game that the menu tests work on: registered content, a fixed clock, recorded
 * analytics and a started facade. The constructor stops short of the menu, so a test can prepare
 * the save first and then call EnterMenu. The other helpers look up panels, queue reward cards and
 * read back the recorded events.
 */
#include "tests/game/menus/MenuFixture.h"

#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/ui/UIManager.h"
#include "tests/support/RecordingAnalytics.h"

#include <algorithm>

namespace menus_test {

MenuFixture::MenuFixture()
{
    // The clock comes first, so that everything started below already reads the fixed time.
    engine::DateTime::SetClock(&clock);
    content::RegisterContent();
    engine::PlatformServices::Get().SetAnalytics(std::make_unique<testing_support::RecordingAnalytics>(events));
    game::MediumManager::Instance();
    RunFrames(1);  // the facade starts: tables and the first-run save
}

MenuFixture::~MenuFixture()
{
    engine::SceneRegistry::Clear();
    // The clock is a member of this fixture, so it must be detached before it is destroyed.
    engine::DateTime::SetClock(nullptr);
}

void MenuFixture::EnterMenu()
{
    GetEngine().GetSceneManager().LoadScene("界面");
    RunFrames(2);
}

game::UIMainContentPanel* MenuFixture::Home()
{
    return dynamic_cast<game::UIMainContentPanel*>(
        game::UIManager::Instance()->GetUI(game::UIPanelType::UIMainContentPanel));
}

game::UIGetRewardPanel* MenuFixture::RewardPanel()
{
    return dynamic_cast<game::UIGetRewardPanel*>(
        game::UIManager::Instance()->GetUI(game::UIPanelType::UIGetRewardPanel));
}

// An empty stack gives an empty string, so comparing with a panel name needs no separate check.
std::string MenuFixture::TopPanel() { return game::UIManager::Instance()->GetTopPanel().value_or(std::string()); }

void MenuFixture::OpenRewards(std::vector<std::shared_ptr<game::RewardCardItem>> cards)
{
    // The cards and both flags are in place before the panel is pushed, so it finds them when it
    // opens.
    Medium().RewardCardList = std::move(cards);
    Medium().isJustOpenCard = false;
    Medium().isRewardShowOpen = true;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIGetRewardPanel);
}

std::shared_ptr<game::RewardCardItem> MenuFixture::Money(int amount)
{
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::MONEY, amount, true);
    return card;
}

std::shared_ptr<game::RewardCardItem> MenuFixture::Gold(int amount)
{
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::BULLION, amount, false);
    return card;
}

std::vector<std::string> MenuFixture::EventIds(const std::string& name) const
{
    std::vector<std::string> ids;
    const auto& tokens = game::MediumManager::Instance()->m_eventDatas;
    for (const engine::AnalyticsEvent& event : events) {
        // Recorded events carry a token, not a name, so the name is looked up through the event
        // table. Empty rows are skipped.
        const bool named = std::any_of(tokens.begin(), tokens.end(), [&](const auto& row) {
            return row && row->EventName == name && row->ToKen == event.token;
        });
        if (!named) continue;
        for (const auto& [key, value] : event.callbackParameters)
            if (key == "id") ids.push_back(value);
    }
    return ids;
}

}  // namespace menus_test
