/*
 * Tests when a card of the mission panel can be started, how long it stays locked afterwards and
 * which battle it leads to. The fixture opens the panel through the UI manager. From there a test
 * either writes a start time into the save and calls OnEnter to have it read, or calls Begin on a
 * card and checks the save, the game flags and the scene that loads.
 */
#include "engine/core/SceneManager.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIMissionPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {
using engine::TimeSpan;
using game::Level;
using menus_test::MenuFixture;

class MissionPanelTest : public MenuFixture
{
protected:
    // Runs a frame after the push so that the panel is up before a test reads it. Returns null if
    // the panel is missing or of another type.
    game::UIMissionPanel* Open()
    {
        EnterMenu();
        game::UIManager::Instance()->PushPanel(game::UIPanelType::UIMissionPanel);
        RunFrames(1);
        return dynamic_cast<game::UIMissionPanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UIMissionPanel));
    }
    Level& Card(game::UIMissionPanel* panel, int index) { return *panel->_levelList.at(std::size_t(index)).Get(); }
    // Both halves must hold: an unlocked card whose button is hidden counts as not playable.
    static bool Playable(const Level& card) { return card.isUnlock && card._button->GetSceneObject()->IsActiveSelf(); }
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
};

TEST_F(MissionPanelTest, AFreshInstallOpensAllThreeCardsRaised)
{
    game::UIMissionPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_levelList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Playable(Card(panel, i))) << i;
        EXPECT_FLOAT_EQ(Card(panel, i).GetTransform()->GetLocalPosition().y, 45.0f);
    }
}

// The lock is measured from the saved start time on the injectable clock, while shown and across entries.
TEST_F(MissionPanelTest, AStartedCardCountsDownFifteenMinutesAndOpensAgain)
{
    game::UIMissionPanel* panel = Open();
    Save().MissionLockDataTimeList->at(1) = clock.Now();
    // The panel is already open, so OnEnter is called by hand to take up the start time just
    // written to the save.
    panel->OnEnter();
    Level& card = Card(panel, 1);
    EXPECT_FALSE(Playable(card));
    EXPECT_EQ(card._timerText->text, "00:15:00");
    EXPECT_FLOAT_EQ(card.GetTransform()->GetLocalPosition().y, 0.0f);
    clock.Advance(TimeSpan(0, 0, 1));
    RunFrames(1);
    EXPECT_EQ(card._timerText->text, "00:14:59");
    // With the second already passed this makes 14:59 of 15:00, so the card is still locked; the
    // next second reaches the limit exactly and opens it.
    clock.Advance(TimeSpan(0, 14, 58));
    RunFrames(1);
    EXPECT_FALSE(Playable(card));
    clock.Advance(TimeSpan(0, 0, 1));
    RunFrames(1);
    EXPECT_TRUE(Playable(card));
    EXPECT_FALSE(card._timerText->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(Playable(Card(panel, 0)));

    clock.Advance(TimeSpan(0, 5, 0));
    panel->OnEnter();
    EXPECT_TRUE(Playable(card));
    EXPECT_FLOAT_EQ(card.GetTransform()->GetLocalPosition().y, 45.0f);
}

TEST_F(MissionPanelTest, AClockTurnedBackKeepsTheCardLockedFromItsStoredStart)
{
    game::UIMissionPanel* panel = Open();
    // The start lies ten minutes ahead of the clock, so 10 + 15 leaves 25 minutes: the wait is not
    // capped at the lock's length.
    Save().MissionLockDataTimeList->at(2) = clock.Now() + TimeSpan(0, 10, 0);
    panel->OnEnter();
    EXPECT_FALSE(Playable(Card(panel, 2)));
    EXPECT_EQ(Card(panel, 2)._timerText->text, "00:25:00");
}

TEST_F(MissionPanelTest, TheDeathMatchCardWaitsForATeamMatchStartAlreadyUnderWay)
{
    game::UIMissionPanel* panel = Open();
    const engine::DateTime before = Save().MissionLockDataTimeList->at(0);
    game::GameManager::Instance()->IsRankMatching = true;
    Card(panel, 0).Begin();
    EXPECT_TRUE(Playable(Card(panel, 0)));
    EXPECT_EQ(Save().MissionLockDataTimeList->at(0), before);
}

TEST_F(MissionPanelTest, TheDeathMatchCardLocksAndStartsThroughTheMatchStartPanel)
{
    game::UIMissionPanel* panel = Open();
    Card(panel, 0).Begin();
    EXPECT_FALSE(Playable(Card(panel, 0)));
    EXPECT_EQ(Save().MissionLockDataTimeList->at(0), clock.Now());
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::DEATH_MODE));
    EXPECT_TRUE(game::GameManager::Instance()->IsTaskMode);
    EXPECT_TRUE(game::MediumManager::Instance()->IsAutoMatch);
    // A range of build indexes is accepted here, and the mode is read again afterwards to show
    // that the change of scene keeps it.
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= 4 && ActiveIndex() <= 14; }, 1500, 0.02f));
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::DEATH_MODE));
}

// card is both the index in the panel's list and the slot of the start time in the save; minIndex
// and maxIndex are both included.
struct EndlessCard
{
    int card;
    game::GameEnum mode;
    int minIndex, maxIndex;
    const char* eventId;
};

// Adds only the parameter interface, since the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy.
class EndlessCardTest : public MissionPanelTest, public testing::WithParamInterface<EndlessCard>
{};

TEST_P(EndlessCardTest, StartsItsEndlessZombieBattleAndLocksTheCard)
{
    const EndlessCard& c = GetParam();
    game::UIMissionPanel* panel = Open();
    Card(panel, c.card).Begin();
    EXPECT_FALSE(Playable(Card(panel, c.card)));
    EXPECT_EQ(Save().MissionLockDataTimeList->at(std::size_t(c.card)), clock.Now());
    game::GameManager* game = game::GameManager::Instance();
    EXPECT_TRUE(game->IsUnlessZombie);
    EXPECT_TRUE(game->IsTaskMode);
    EXPECT_FALSE(game->IsStageMode);
    EXPECT_EQ(Save().GameEnum, int(c.mode));
    // Comparing the whole list makes a second stage_start event fail as well as a missing one.
    EXPECT_EQ(EventIds("stage_start"), std::vector<std::string>{c.eventId});
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= c.minIndex && ActiveIndex() <= c.maxIndex; }, 1500, 0.02f));
}

INSTANTIATE_TEST_SUITE_P(Cards, EndlessCardTest,
                         testing::Values(EndlessCard{1, game::GameEnum::SPDEFENCE_MODE, 18, 18, "-20"},
                                         EndlessCard{2, game::GameEnum::SURVIVAL_MODE, 3, 5, "-30"}));

}  // namespace
