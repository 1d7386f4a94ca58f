#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FightTipsPanel.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/TipsPanel.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIFightPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using game::UIFightPanel;
using menus_test::MenuFixture;

class FightPanelTest : public MenuFixture
{
protected:
    // Enters the menu scene afresh, as a return from a battle does, and opens the arena.
    UIFightPanel* Open()
    {
        EnterMenu();
        Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIFightPanel));
        RunFrames(2);
        return dynamic_cast<UIFightPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIFightPanel));
    }
    UIFightPanel* StartTournament()
    {
        UIFightPanel* panel = Open();
        game::EventCenter::Broadcast<>(game::EventTypeEnum::StartToMatch);
        return panel;
    }
    game::GameManager& Game() { return *game::GameManager::Instance(); }
    static std::string LastTip() { return game::TipsPanel::tipsStr; }
    static int PlayerAt(const UIFightPanel::Entrants& entrants)
    {
        for (std::size_t i = 0; i < entrants.size(); ++i)
            if (entrants[i]->IsPlayer) return int(i);
        return -1;
    }
    // The match-start panel is a tip over the panel stack, hidden by folding it to nothing.
    static bool MatchStartShown()
    {
        auto* tips = engine::FindObjectOfType<game::FightTipsPanel>();
        return tips && tips->GetTransform()->GetLocalScale().x > 0.0f;
    }
    static bool Unknown(const game::FightItem& card) { return card._unknownBG->IsActiveSelf(); }
};

TEST_F(FightPanelTest, TheFeeMustBeInHandAndExactlyEnoughGoesAhead)
{
    Save().MatchLevel = 2;
    Save().PlayerData.PlayerMoney = 1999;
    UIFightPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_chalangeMoney->text, "2000");
    panel->ChalangeStart();
    EXPECT_EQ(LastTip(), "1157");
    EXPECT_FALSE(MatchStartShown());
    Save().PlayerData.PlayerMoney = 2000;
    Game().RoundCount = 3;
    panel->ChalangeStart();
    EXPECT_TRUE(MatchStartShown());
    EXPECT_EQ(Game().RoundCount, 1);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 0);
}

// As the menus leave it, the challenge pays the fee for a team match.
TEST_F(FightPanelTest, TheChallengePaysTheFeeAndPlaysATeamMatch)
{
    Save().MatchLevel = 1;
    Save().PlayerData.PlayerMoney = 5000;
    Open()->ChalangeStart();
    ASSERT_TRUE(
        RunUntil([&] { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex() != 2; }, 600, 0.02f));
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 4000);
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::MULTIPLAY_MODE));
}

TEST_F(FightPanelTest, AStartedTournamentDrawsEightEntrantsAndFourRewardsWeakestFirst)
{
    UIFightPanel* panel = StartTournament();
    EXPECT_TRUE(Game().IsMatching);
    ASSERT_EQ(Game().OneSportPlayerList.size(), 8u);
    const int place = PlayerAt(Game().OneSportPlayerList);
    ASSERT_GE(place, 0);
    EXPECT_EQ(Game().FightPlayerInfo, Game().OneSportPlayerList[std::size_t(UIFightPanel::Partner(place))]);
    EXPECT_EQ(Game().PlayerPlayerInfo, Game().OneSportPlayerList[std::size_t(place)]);
    for (int i = 0; i < 8; ++i) {
        const auto& entrant = *Game().OneSportPlayerList[std::size_t(i)];
        EXPECT_EQ(panel->_columns[0][std::size_t(i)]->_nameText->text, entrant.Name);
        if (i == place) continue;
        EXPECT_GE(entrant.Level, 1 + 5 * (Save().RankLevel - 1));
        EXPECT_LE(entrant.Level, 4 + 5 * (Save().RankLevel - 1));
        EXPECT_FLOAT_EQ(entrant.Accurate, Save().FightEnemyAccurate);
    }
    ASSERT_EQ(Game().MatchRewardList.size(), 4u);
    for (std::size_t r = 1; r < 4; ++r)
        EXPECT_LE(Game().MatchRewardList[r - 1]->RadioValue, Game().MatchRewardList[r]->RadioValue);
    EXPECT_TRUE(Unknown(*panel->_columns[1][0].Get()));
}

// Each return to the menu settles the round played: the player goes through beside a fresh opponent in the
// interleaved second round, and after the final the four rewards are paid and the arena level rises.
TEST_F(FightPanelTest, FourReturnsWinTheFinalPayAllFourRewardsAndRaiseTheLevel)
{
    Save().MatchLevel = 5;
    StartTournament();
    const int place = PlayerAt(Game().OneSportPlayerList);
    UIFightPanel* panel = Open();
    EXPECT_EQ(Game().RoundCount, 2);
    EXPECT_EQ(LastTip(), "1144");
    EXPECT_TRUE(MatchStartShown());
    ASSERT_EQ(Game().TwoSportPlayerList.size(), 8u);
    const int pair = place / 2;
    const int second = PlayerAt(Game().TwoSportPlayerList);
    EXPECT_EQ(second, (std::array<int, 4>{0, 3, 4, 7})[std::size_t(pair)]);
    EXPECT_EQ(Game().OneLightList.at(std::size_t(pair)), place % 2 == 0);
    EXPECT_EQ(Game().FightPlayerInfo, Game().TwoSportPlayerList[std::size_t(UIFightPanel::Partner(second))]);
    EXPECT_TRUE(panel->_rewardSlots[0]->_tip->GetSceneObject()->IsActiveSelf());  // round 1's reward is won

    Open();
    EXPECT_EQ(Game().ThreeSportPlayerList.size(), 4u);
    Open();
    EXPECT_EQ(Game().FinalSportPlayerList.size(), 2u);
    EXPECT_EQ(Game().RoundCount, 4);
    Open();
    EXPECT_EQ(LastTip(), "1143");
    EXPECT_FALSE(Game().IsMatching);
    EXPECT_FALSE(Game().IsFinished);
    EXPECT_EQ(Save().MatchLevel, 6);
    ASSERT_EQ(Medium().RewardCardList.size(), 4u);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(Medium().RewardCardList[r]->EquipData, Game().MatchRewardList[r]);
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
}

TEST_F(FightPanelTest, AFinalWonAtTheTopLevelStaysThere)
{
    Save().MatchLevel = 99;
    StartTournament();
    for (int round = 0; round < 4; ++round)
        Open();
    EXPECT_EQ(Save().MatchLevel, 99);
    EXPECT_EQ(Medium().RewardCardList.size(), 4u);
}

struct GiveUpCase
{
    int returns;  // rounds won before giving up
    std::size_t paid;
};

class FightGiveUpTest : public FightPanelTest, public testing::WithParamInterface<GiveUpCase>
{};

TEST_P(FightGiveUpTest, GivingUpPaysTheRoundsWonClearsTheBracketAndShowsTheFee)
{
    StartTournament();
    UIFightPanel* panel = nullptr;
    for (int i = 0; i < GetParam().returns; ++i)
        panel = Open();
    if (!panel)
        panel = game::UIManager::Instance()->GetUI(game::UIPanelType::UIFightPanel)
                    ? dynamic_cast<UIFightPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIFightPanel))
                    : nullptr;
    ASSERT_NE(panel, nullptr);
    panel->ChalangeStart();
    EXPECT_EQ(LastTip(), "1159");
    EXPECT_FALSE(Game().IsMatching);
    EXPECT_FALSE(Game().IsFinished);
    EXPECT_EQ(Medium().RewardCardList.size(), GetParam().paid);
    EXPECT_EQ(TopPanel() == "UIGetRewardPanel", GetParam().paid > 0);
    EXPECT_TRUE(panel->_moneyContent->IsActiveSelf());
    EXPECT_TRUE(Game().OneSportPlayerList.empty());
    int unknown = 0;
    for (const auto& card : panel->_columns[0])
        unknown += Unknown(*card.Get()) ? 1 : 0;
    EXPECT_GE(unknown, 7);  // the player's last card may be the grey one left
}

INSTANTIATE_TEST_SUITE_P(Rounds, FightGiveUpTest,
                         testing::Values(GiveUpCase{0, 0}, GiveUpCase{2, 2}, GiveUpCase{3, 3}));

}  // namespace
