/*
 * Checks the team-match lobby and the rank rules behind it. The rule tests feed points and levels
 * straight into the functions. The lobby tests open UIMatchPanel over the menu scene and read its
 * five cards, stars and labels while frames run. The panel applies pending points as it opens, so
 * save and game state must be set before Open. BeginClick both starts and cancels a match,
 * depending on whether one is being prepared.
 */
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RankEnum.h"
#include "game/menus/progression/RankRules.h"
#include "game/menus/progression/UIMatchPanel.h"
#include "tests/game/menus/FaceUnder.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using game::Message;
using game::UIMatchPanel;
using menus_test::MenuFixture;

// One row for ApplyPendingPoints: the first line holds the state before and the points to add, the
// second the expected result. Points are in tens per star, while bonus counts whole stars.
struct PendingCase
{
    int point, level, streak, pending;
    int newPoint, newLevel, bonus;
};

class TeamRankPointsTest : public testing::TestWithParam<PendingCase>
{};

TEST_P(TeamRankPointsTest, AppliesStreakBonusAndAtMostOneLevelUpToLevelFifteen)
{
    const PendingCase& c = GetParam();
    game::SaveData save;
    save.RankPoint = c.point;
    save.RankLevel = c.level;
    save.StreakCount = c.streak;
    const auto applied = game::RankRules::TeamRank::ApplyPendingPoints(save, c.pending);
    EXPECT_EQ(save.RankPoint, c.newPoint);
    EXPECT_EQ(save.RankLevel, c.newLevel);
    EXPECT_EQ(applied.bonus, c.bonus);
    // Integer division drops the part of a star: 95 points are 9 stars and 25 points are 2.
    EXPECT_EQ(applied.starsBefore, c.point / 10);
    EXPECT_EQ(applied.starsAfter, c.newPoint / 10);
}

// First row: 95 + 10 pending + 2 bonus stars of 10 points make 125, and the level-up takes 100,
// leaving 25 on level 4. Last row: 90 + 300 + 10 make 400, and a single level-up leaves 300 on
// level 15, although that is still above 100.
INSTANTIATE_TEST_SUITE_P(Cases, TeamRankPointsTest,
                         testing::Values(PendingCase{95, 3, 5, 10, 25, 4, 2},     // streak capped at two stars
                                         PendingCase{95, 15, 0, 10, 105, 15, 0},  // no level-up from 15
                                         PendingCase{50, 3, -1, 10, 60, 3, 0},    // no streak yet
                                         PendingCase{5, 3, 0, -20, 0, 3, 0},      // never below 0
                                         PendingCase{90, 14, 1, 300, 300, 15, 1}  // one level at most
                                         ));

TEST(RankTitleTest, NamesTheLevelWithItsSubGradeAndTheTopRankWithItsCount)
{
    struct Case
    {
        int level, point, count;
        const char* title;
    };
    // The sub-grade changes every 20 points: 0 to 19 is V, 20 is IV, 59 is III, 79 is II and 80 is
    // I. From level 31 on the count takes its place and the points no longer matter, so 50 points
    // with count 7 end in 7. Level 0 reads like level 1.
    for (const Case& c : {Case{1, 0, 0, "Pfc L V"}, Case{11, 19, 0, " 2LT L V"}, Case{14, 20, 0, " 1LT U IV"},
                          Case{20, 59, 0, "Ltc U III"}, Case{25, 79, 0, "MG L II"}, Case{30, 80, 0, "GEN U I"},
                          Case{31, 50, 7, "GEN M 7"}, Case{40, 0, 3, "GEN M 3"}, Case{0, 0, 0, "Pfc L V"}})
        EXPECT_EQ(game::RankTitle(c.level, c.point, c.count), c.title) << c.level << "/" << c.point;
}

class MatchPanelTest : public MenuFixture
{
protected:
    // Pass false when the test has entered the menu itself, so that the state it set afterwards is
    // met by this opening without another scene load.
    UIMatchPanel* Open(bool enterMenu = true)
    {
        if (enterMenu) EnterMenu();
        Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIMatchPanel));
        RunFrames(2);
        return dynamic_cast<UIMatchPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIMatchPanel));
    }
    // Card 0 is the player and 1 to 4 are the team-mates. The at call throws on an index outside
    // the list.
    static Message& Card(UIMatchPanel* panel, int i) { return *panel->_roundOne1List.at(std::size_t(i)).Get(); }
    static bool Locked(Message& card) { return card._lockObj->IsActiveSelf(); }
    static bool Unknown(Message& card) { return card._uestionMark->IsActiveSelf(); }
    // Tells the scenes apart: the tests below expect 2 while the menu stays and 3 to 14 once a
    // match has loaded.
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
    game::GameManager& Game() { return *game::GameManager::Instance(); }
};

TEST_F(MatchPanelTest, ShowsThePlayerAndLocksThePlacesTheTeamSizeLeavesOut)
{
    // Index 0 is a team of three and index 2 a team of five.
    Save().MatchPlayerCountIndex = 0;
    UIMatchPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_roundOne1List.size(), 5u);
    EXPECT_EQ(Card(panel, 0)._nameText->text, Save().PlayerData.PlayerName);
    EXPECT_TRUE(Card(panel, 0)._isPlayer);
    EXPECT_EQ(Card(panel, 0)._classText->text, "LV." + std::to_string(Save().PlayerData.PlayerLevel));
    // In a team of three, places 1 and 2 wait for team-mates and places 3 and 4 are locked. All
    // four show the unknown mark.
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(Unknown(Card(panel, i))) << i;
        EXPECT_EQ(Locked(Card(panel, i)), i >= 3) << i;
    }
    panel->_memBerFiveBtn->ChooseThis();
    EXPECT_EQ(Save().MatchPlayerCountIndex, 2);
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(Locked(Card(panel, i))) << i;
    EXPECT_TRUE(panel->_memBerFiveBtn->_select->IsActiveSelf());
    EXPECT_FALSE(panel->_memBerThreeBtn->_select->IsActiveSelf());
}

// Whichever team size is chosen, every size's label reads on its button, and a locked place shows nothing of the
// unknown mark under its lock.
TEST_F(MatchPanelTest, TeamSizesReadOnTheirButtonsAndALockedPlaceHidesItsMark)
{
    constexpr engine::Color Backdrop{0.05f, 0.07f, 0.1f, 1.0f};
    UIMatchPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (game::MatchMemberBtn* chosen :
         {panel->_memBerThreeBtn.Get(), panel->_memBerFourBtn.Get(), panel->_memBerFiveBtn.Get()}) {
        chosen->ChooseThis();
        for (game::MatchMemberBtn* size :
             {panel->_memBerThreeBtn.Get(), panel->_memBerFourBtn.Get(), panel->_memBerFiveBtn.Get()}) {
            // The button's group alpha also fades its label, so the contrast is measured with it;
            // otherwise a dimmed button would seem easier to read than it is.
            const float alpha = size->GetComponent<engine::CanvasGroup>()->alpha;
            const engine::Text* label = size->GetSceneObject()->GetComponentInChildren<engine::Text>();
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->text);
            EXPECT_GE(menus_test::TextContrast(*label, *size->GetSceneObject(), Backdrop, alpha), 3.0);
        }
    }
    // Back to a team of three, so that the last place is locked.
    panel->_memBerThreeBtn->ChooseThis();
    Message& locked = Card(panel, 4);
    ASSERT_TRUE(Locked(locked));
    const engine::Text* mark = locked._uestionMark->GetComponent<engine::Text>();
    const auto* cover = locked._lockObj->GetComponent<engine::Image>();
    // Compares the lock cover over the bare backdrop with the cover over the mark. A ratio close
    // to 1 means the mark does not show through.
    const engine::Color without = testing_support::Over(cover->color, Backdrop);
    const engine::Color withMark = testing_support::Over(cover->color, testing_support::Over(mark->color, Backdrop));
    EXPECT_LT(testing_support::Contrast(withMark, without), 1.1);
}

TEST_F(MatchPanelTest, StarsShowTheTensOfPointsOnTheLevel)
{
    // The points are divided by ten, rounded down and capped: 9 points light nothing, 95 light
    // nine, and 130 light ten rather than thirteen.
    for (const auto& [points, lit] : {std::pair{0, 0}, {9, 0}, {95, 9}, {130, 10}}) {
        Save().RankPoint = points;
        Save().RankLevel = 15;
        // With nothing pending, opening the lobby leaves the points set above unchanged.
        game::GameManager::Instance()->RankAddPoint = 0;
        auto* panel = Open();
        int shown = 0;
        for (const auto& star : panel->_rankStarList)
            shown += star->IsLit() ? 1 : 0;
        EXPECT_EQ(shown, lit) << points;
    }
}

// A match prepared outside the lobby (a death-match mission) fills every card from the roster a frame after entry.
TEST_F(MatchPanelTest, AnAutoMatchShowsTheWholeRosterOnEntry)
{
    EnterMenu();
    // The roster has to exist before the panel opens, since the cards are filled from it on entry.
    Game().RankMatchStart();
    Game().SetRankMatchPlayersInfos();
    Medium().IsAutoMatch = true;
    UIMatchPanel* panel = Open(false);
    EXPECT_TRUE(panel->Matching());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Card(panel, i)._nameText->text, Game().OneSportPlayerList.at(std::size_t(i))->Name) << i;
    Medium().IsAutoMatch = false;
}

// The start opens the match-start panel, which has the lobby reveal the team-mates within its wait, then loads the
// team match; a team size of three reveals two.
TEST_F(MatchPanelTest, StartRevealsTheTeamMatesAndLoadsTheTeamMatch)
{
    Save().MatchPlayerCountIndex = 0;
    UIMatchPanel* panel = Open();
    // The click sets the matching state at once; the cards turn over later, as frames run.
    panel->BeginClick();
    EXPECT_TRUE(Game().IsRankMatching);
    RunFrames(2);
    EXPECT_TRUE(panel->Matching());
    ASSERT_TRUE(RunUntil([&] { return !Unknown(Card(panel, 1)) && !Unknown(Card(panel, 2)); }, 300, 0.02f));
    EXPECT_EQ(Card(panel, 1)._nameText->text, Game().OneSportPlayerList.at(1)->Name);
    EXPECT_EQ(Card(panel, 2)._nameText->text, Game().OneSportPlayerList.at(2)->Name);
    // The places beyond the team size stay locked and unknown even though the reveal is over.
    EXPECT_TRUE(Unknown(Card(panel, 3)) && Locked(Card(panel, 3)));
    EXPECT_TRUE(Unknown(Card(panel, 4)) && Locked(Card(panel, 4)));
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= 3 && ActiveIndex() <= 14; }, 1500, 0.02f));
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::MULTIPLAY_MODE));
}

TEST_F(MatchPanelTest, CancelStopsTheRevealAndASecondStartRevealsAfresh)
{
    Save().MatchPlayerCountIndex = 2;
    UIMatchPanel* panel = Open();
    Game().MatchTime = 3.0f;
    panel->BeginClick();
    // Set on both sides of the click, so the wait is 3 when the frames run, whatever the start
    // itself writes there.
    Game().MatchTime = 3.0f;
    RunFrames(1);
    // Waits for the first revealed team-mate, so the cancel falls in the middle of the reveal.
    ASSERT_TRUE(RunUntil(
        [&] {
            return !Unknown(Card(panel, 1)) || !Unknown(Card(panel, 2)) || !Unknown(Card(panel, 3)) ||
                   !Unknown(Card(panel, 4));
        },
        300, 0.01f));
    // The same button now cancels: the matching state ends and the roster is emptied.
    panel->BeginClick();
    EXPECT_FALSE(Game().IsRankMatching);
    EXPECT_FALSE(panel->Matching());
    EXPECT_TRUE(Game().OneSportPlayerList.empty());
    int known = 0;
    for (int i = 1; i < 5; ++i)
        known += Unknown(Card(panel, i)) ? 0 : 1;
    RunFor(5.0f, 0.05f);
    // Still the menu scene, so the cancelled start did not load a match later on.
    ASSERT_EQ(ActiveIndex(), 2);
    int knownLater = 0;
    for (int i = 1; i < 5; ++i)
        knownLater += Unknown(Card(panel, i)) ? 0 : 1;
    EXPECT_EQ(knownLater, known);  // nothing more revealed, nothing hidden

    panel->BeginClick();  // the first of the new team-mates shows at once
    int knownAtStart = 0;
    for (int i = 1; i < 5; ++i)
        knownAtStart += Unknown(Card(panel, i)) ? 0 : 1;
    // Exactly one known card also shows that those revealed before the cancel were hidden again.
    EXPECT_EQ(knownAtStart, 1);
    EXPECT_EQ(Game().OneSportPlayerList.size(), 5u);
    EXPECT_TRUE(RunUntil(
        [&] {
            return !Unknown(Card(panel, 1)) && !Unknown(Card(panel, 2)) && !Unknown(Card(panel, 3)) &&
                   !Unknown(Card(panel, 4));
        },
        300, 0.02f));
}

// Points still pending when the lobby first shows are applied by its rule; a new best rank flies the stars to the
// frame, opens the level-up gift and then the leaderboard.
TEST_F(MatchPanelTest, PendingPointsLevelUpFlyTheStarsAndOpenTheLeaderboard)
{
    EnterMenu();
    // Set after the menu entry and before Open, which applies the points: 95 + 10 + 2 bonus stars
    // make 125, so level 4 with 25 points. That beats the best level of 3 and sets off the star
    // flight.
    Save().RankLevel = 3;
    Save().RankPoint = 95;
    Save().RankBestLevel = 3;
    Save().StreakCount = 5;
    Game().RankAddPoint = 10;
    const int power = Save().PlayerData.RankPower;
    UIMatchPanel* panel = Open(false);
    EXPECT_EQ(Save().RankLevel, 4);
    EXPECT_EQ(Save().RankPoint, 25);
    EXPECT_EQ(Save().RankBestLevel, 4);
    EXPECT_EQ(Save().RankBestPoint, 25);
    // Cleared once applied, so another opening cannot add the same points again.
    EXPECT_EQ(Game().RankAddPoint, 0);
    EXPECT_EQ(panel->_streakCount->text, "+2");
    EXPECT_EQ(panel->_rankName->text, "Cpl U IV");
    ASSERT_TRUE(RunUntil([&] { return TopPanel() == "UILevelRewardPanel"; }, 600, 0.02f));
    EXPECT_EQ(panel->_flyStarCount, 10);
    // The power gained may vary, so a range of 50 to 99 is accepted.
    EXPECT_GE(Save().PlayerData.RankPower, power + 50);
    EXPECT_LE(Save().PlayerData.RankPower, power + 99);
    // Closing the gift is what lets the leaderboard follow.
    game::UIManager::Instance()->PopPanel("UILevelRewardPanel");
    ASSERT_TRUE(RunUntil([&] { return TopPanel() == "UIRankPanel"; }, 600, 0.02f));
    int lit = 0;
    for (const auto& star : panel->_rankStarList)
        lit += star->IsLit() ? 1 : 0;
    // 25 points on the new level light two stars.
    EXPECT_EQ(lit, 2);
}

// The menu scene ends while the stars fly (the connectivity gate, a battle): the gift is kept for later and the
// flag that holds every overlay comes down.
TEST_F(MatchPanelTest, AFlyInCutShortByTheSceneKeepsTheGiftAndFreesTheOverlays)
{
    EnterMenu();
    Save().RankLevel = 3;
    Save().RankPoint = 95;
    Save().RankBestLevel = 3;
    // No streak bonus here: 95 + 10 make 105, which is still enough to pass level 3 and start the
    // flight.
    Save().StreakCount = 0;
    Game().RankAddPoint = 10;
    const int gifts = Save().UnRecievedLevelGiftCount;
    Open(false);
    ASSERT_TRUE(RunUntil([&] { return Medium().IsStarFlying; }, 600, 0.02f));
    EXPECT_TRUE(Medium().isOpenLevelRewardPanel);
    // Loading the menu again ends the scene in which the stars are flying.
    EnterMenu();
    EXPECT_FALSE(Medium().isOpenLevelRewardPanel);
    EXPECT_FALSE(Medium().IsStarFlying);
    EXPECT_EQ(Save().UnRecievedLevelGiftCount, gifts + 1);
}

}  // namespace
