/*
 * Measures menu panels in screen pixels while a match starts, at three screen shapes. A test opens
 * a lobby, starts its matchmaking and passes Watch a function that lists the lobby's visible
 * parts. Watch checks those parts against the screen and each other, then steps frames until the
 * scene changes and tests the match-start banner against them. It returns the banner views it met,
 * so a test can also tell that the banner really appeared.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/battle/FightTipsPanel.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIChickenPanel.h"
#include "game/menus/progression/UIFightPanel.h"
#include "game/menus/progression/UIMatchPanel.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/ScreenBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {
using menus_test::Box;
using menus_test::MenuFixture;
using menus_test::ScreenBox;

struct ScreenCase
{
    const char* name;
    int width, height;
};

// The lobbies and the arena while a match is found and counted down: the match-start banner, the lobby's own cards, bag
// and buttons all stay on screen and apart.
class LobbyLayoutTest : public MenuFixture, public testing::WithParamInterface<ScreenCase>
{
protected:
    // The resolution changes after the menu is up, and two frames pass so that the layout has
    // settled before anything is measured.
    void SetUp() override
    {
        EnterMenu();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        RunFrames(2);
    }

    // Null when the panel is missing or is not a Lobby.
    template <typename Lobby>
    Lobby* Open(game::UIPanelType type)
    {
        Frame()->OpenPanel(static_cast<int>(type));
        RunFrames(2);
        return dynamic_cast<Lobby*>(game::UIManager::Instance()->GetUI(type));
    }

    // A path that does not exist fails the test, so a renamed node cannot silently drop out of the
    // checks. A part that exists but is hidden is left out.
    static std::vector<Box> Shown(const game::UIBase& lobby, std::initializer_list<const char*> paths)
    {
        std::vector<Box> boxes;
        for (const char* path : paths) {
            const engine::Transform* part = lobby.GetTransform()->Find(path);
            EXPECT_NE(part, nullptr) << path;
            if (part && part->GetSceneObject()->IsActiveInHierarchy()) boxes.push_back(ScreenBox(*part));
        }
        return boxes;
    }

    void ExpectOnScreen(const Box& box) const
    {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        // Half a pixel of tolerance on each side absorbs rounding in the computed edges.
        EXPECT_TRUE(box.left >= -0.5f && box.bottom >= -0.5f && box.right <= w + 0.5f && box.top <= h + 0.5f)
            << box.name << " leaves the screen";
    }

    // Runs the lobby's matchmaking frame by frame until its battle loads; every frame the banner shows, it and
    // the lobby's parts are checked. Returns the banner's views seen.
    std::set<std::string> Watch(const std::function<std::vector<Box>()>& parts)
    {
        const std::vector<Box> still = parts();
        for (std::size_t i = 0; i < still.size(); ++i) {
            ExpectOnScreen(still[i]);
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (std::size_t j = i + 1; j < still.size(); ++j)
                EXPECT_FALSE(still[i].Overlaps(still[j])) << still[i].name << " overlaps " << still[j].name;
        }
        std::set<std::string> seen;
        const int menu = ActiveIndex();
        // Ends when another scene becomes active, or after 400 frames of 0.05 seconds, 20
        // simulated seconds, if none does.
        for (int frame = 0; frame < 400 && ActiveIndex() == menu; ++frame) {
            RunFrames(1, 0.05f);
            // Looked up anew in each frame, since the banner may not exist yet when matchmaking
            // begins.
            auto* tips = engine::FindObjectOfType<game::FightTipsPanel>();
            if (!tips || !tips->IsShown()) continue;
            for (const engine::Ref<engine::SceneObject>& view : {tips->_tipsBG, tips->_countdownBG}) {
                // A view is measured in the first frame it is active and skipped by name from then
                // on.
                if (!view->IsActiveInHierarchy() || seen.contains(view->GetName())) continue;
                seen.insert(view->GetName());
                const Box banner = ScreenBox(*view->GetTransform());
                ExpectOnScreen(banner);
                // The parts are measured again here, because the lobby may have moved or shown
                // other parts since matchmaking began.
                for (const Box& part : parts())
                    EXPECT_FALSE(banner.Overlaps(part)) << banner.name << " covers " << part.name;
            }
        }
        return seen;
    }

    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
};

TEST_P(LobbyLayoutTest, TheTeamLobbysCardsStayInSightWhileTheMatchStarts)
{
    Save().MatchPlayerCountIndex = 2;  // five a side: every card in play
    auto* lobby = Open<game::UIMatchPanel>(game::UIPanelType::UIMatchPanel);
    ASSERT_NE(lobby, nullptr);
    lobby->BeginClick();
    const std::set<std::string> seen = Watch([lobby] {
        return Shown(*lobby,
                     {"Back", "Rank/RankIcon", "Rank/RankName", "Rank/Stars", "Rank/Streak", "TeamMate/1/Member0",
                      "TeamMate/1/Member1", "TeamMate/1/Member2", "TeamMate/1/Member3", "TeamMate/1/Member4",
                      "TeamSize/Member3", "TeamSize/Member4", "TeamSize/Member5", "Chalange"});
    });
    // Both banner views must have appeared; without this check a banner that never showed would
    // pass every overlap test.
    EXPECT_EQ(seen, (std::set<std::string>{"CountdownBG", "TipsBG"}));
}

TEST_P(LobbyLayoutTest, TheRoyaleLobbysBagStaysInSightWhileTheMatchIsFound)
{
    auto* lobby = Open<game::UIChickenPanel>(game::UIPanelType::UIChickenPanel);
    ASSERT_NE(lobby, nullptr);
    lobby->StartClick();
    const std::set<std::string> seen = Watch([lobby] {
        return Shown(*lobby, {"Back", "PlayerMessage", "Bag", "MatchBar", "MatchBar/Count", "Chalange"});
    });
    // Only the searching view is required here, and a countdown view is accepted but not demanded.
    EXPECT_TRUE(seen.contains("TipsBG"));
}

TEST_P(LobbyLayoutTest, TheArenasBracketStaysInSightWhileARoundStarts)
{
    // Level and money are put in the save before the panel opens, so the round can be started from
    // a known state.
    Save().MatchLevel = 1;
    Save().PlayerData.PlayerMoney = 5000;
    auto* arena = Open<game::UIFightPanel>(game::UIPanelType::UIFightPanel);
    ASSERT_NE(arena, nullptr);
    arena->ChalangeStart();
    const std::set<std::string> seen = Watch([arena] {
        return Shown(*arena, {"Back", "VS/1", "VS/2", "VS/3", "Side"});
    });
    EXPECT_EQ(seen, (std::set<std::string>{"CountdownBG", "TipsBG"}));
}

// Runs the three tests at each of the three sizes, nine runs in all, and the lambda puts the
// screen's name into the test name so that a failure tells its shape.
INSTANTIATE_TEST_SUITE_P(Screens, LobbyLayoutTest,
                         testing::Values(ScreenCase{"phone19x9", 2340, 1080}, ScreenCase{"wide16x9", 1280, 720},
                                         ScreenCase{"tablet4x3", 1024, 768}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
