#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/battle/ArenaTournamentStore.h"
#include "game/battle/FightTipsPanel.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveManager.h"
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
    // Enters the menu scene afresh, as a return from a battle does; the menu opens the arena by itself while a
    // tournament runs, the player's tap otherwise.
    UIFightPanel* Open()
    {
        const bool running = Game().IsMatching;
        EnterMenu();
        if (!running) Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIFightPanel));
        RunFrames(2);
        return dynamic_cast<UIFightPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIFightPanel));
    }
    UIFightPanel* StartTournament()
    {
        UIFightPanel* panel = Open();
        game::EventCenter::Broadcast<>(game::EventTypeEnum::StartToMatch);
        return panel;
    }
    // The round's battle stood in by what it reports: the result panel marks a defeat during a tournament.
    UIFightPanel* ReturnFromRound(bool won)
    {
        Game().ArenaRoundInPlay = true;
        Game().IsFinished = !won;
        return Open();
    }
    game::GameManager& Game() { return *game::GameManager::Instance(); }
    // The game closed and started again: the save written and read back, the run's managers made anew.
    void Restart()
    {
        game::IOHelper::CreateDirectory(game::GameDefines::SAVEDATA_DIRECTORY());
        ASSERT_TRUE(game::SaveManager::Save());
        auto read = game::IOHelper::DeserializeObject<game::SaveData>(game::IOHelper::SerializeObject(Save()));
        ASSERT_NE(read, nullptr);
        Save() = std::move(*read);
        engine::Destroy(Game().GetSceneObject());
        RunFrames(1);
        Medium().RewardCardList.clear();
    }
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
    // The face a button shows: the last shown button face drawn in it.
    static std::string FaceOf(const engine::Button& button)
    {
        std::string face;
        for (const engine::Image* image : button.GetComponentsInChildren<engine::Image>())
            if (image->sprite && image->sprite->GetName().starts_with("Btn")) face = image->sprite->GetName();
        return face;
    }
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

// The challenge pays the fee, announces the tournament once and plays round 1 as a one-on-one against the
// player's partner in the bracket.
TEST_F(FightPanelTest, TheChallengePaysTheFeeDrawsTheBracketAndPlaysAOneOnOneAgainstThePartner)
{
    Save().MatchLevel = 1;
    Save().PlayerData.PlayerMoney = 5000;
    int announced = 0;
    const auto count = game::CallBack<>::Of(this, 0, [&] { ++announced; });
    game::EventCenter::AddListener(game::EventTypeEnum::StartToMatch, count);
    Open()->ChalangeStart();
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 4000);
    EXPECT_TRUE(Game().IsMatching);
    ASSERT_EQ(Game().OneSportPlayerList.size(), 8u);
    const auto opponent = Game().FightPlayerInfo;
    ASSERT_TRUE(
        RunUntil([&] { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex() != 2; }, 600, 0.02f));
    game::EventCenter::RemoveListener(game::EventTypeEnum::StartToMatch, count);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 4000);
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::MATCH_MODE));
    EXPECT_EQ(Game().FightPlayerInfo, opponent);
    EXPECT_TRUE(Game().PlayerPlayerInfo->IsPlayer);
    EXPECT_EQ(Game().MatchKillTotalCount, game::GameManager::OneOnOneKillGoal);
    EXPECT_TRUE(Game().ArenaRoundInPlay);
    EXPECT_EQ(Game().RoundCount, 1);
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
    UIFightPanel* panel = ReturnFromRound(true);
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

    ReturnFromRound(true);
    EXPECT_EQ(Game().ThreeSportPlayerList.size(), 4u);
    ReturnFromRound(true);
    EXPECT_EQ(Game().FinalSportPlayerList.size(), 2u);
    EXPECT_EQ(Game().RoundCount, 4);
    ReturnFromRound(true);
    EXPECT_EQ(LastTip(), "1143");
    EXPECT_FALSE(Game().IsMatching);
    EXPECT_FALSE(Game().IsFinished);
    EXPECT_EQ(Save().MatchLevel, 6);
    ASSERT_EQ(Medium().RewardCardList.size(), 4u);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(Medium().RewardCardList[r]->EquipData, Game().MatchRewardList[r]);
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
}

TEST_F(FightPanelTest, LosingRoundTwoPaysRoundOnesRewardAndEndsTheTournament)
{
    Save().MatchLevel = 5;
    StartTournament();
    ReturnFromRound(true);
    const auto roundOne = Game().MatchRewardList.at(0);
    UIFightPanel* panel = ReturnFromRound(false);
    EXPECT_EQ(LastTip(), "1145");
    EXPECT_FALSE(Game().IsMatching);
    EXPECT_FALSE(Game().IsFinished);
    EXPECT_FALSE(Game().ArenaRoundInPlay);
    EXPECT_EQ(Save().MatchLevel, 5);
    ASSERT_EQ(Medium().RewardCardList.size(), 1u);
    EXPECT_EQ(Medium().RewardCardList[0]->EquipData, roundOne);
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    EXPECT_TRUE(panel->_moneyContent->IsActiveSelf());
    EXPECT_FALSE(MatchStartShown());
}

// Back in the menu without the round's battle (the game was closed before it loaded): the bracket is shown as it
// stood and the same round is offered again, free, without deciding any pair.
TEST_F(FightPanelTest, AReturnWithoutTheRoundPlayedOffersTheSameRoundAgain)
{
    Save().PlayerData.PlayerMoney = 5000;
    StartTournament();
    ReturnFromRound(true);
    const auto two = Game().TwoSportPlayerList;
    const auto lights = Game().OneLightList;
    const auto opponent = Game().FightPlayerInfo;
    UIFightPanel* panel = Open();
    EXPECT_EQ(Game().RoundCount, 2);
    EXPECT_EQ(Game().TwoSportPlayerList, two);
    EXPECT_EQ(Game().OneLightList, lights);
    EXPECT_TRUE(Game().TwoLightList.empty());
    EXPECT_EQ(Game().FightPlayerInfo, opponent);
    EXPECT_TRUE(panel->_cancelContent->IsActiveSelf());
    EXPECT_TRUE(MatchStartShown());
    EXPECT_EQ(panel->_columns[1][0]->_nameText->text, two[0]->Name);
    EXPECT_TRUE(panel->_rewardSlots[0]->_tip->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel->_rewardSlots[1]->_tip->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 5000);
}

// Closing the game during a tournament keeps it: between rounds the same round is offered again; in a round's
// battle only a victory reached before closing counts, anything else puts the player out.
struct RestartCase
{
    const char* name;
    bool inBattle;
    bool won;
    int roundAfter;
    std::size_t paid;
};

class FightRestartTest : public FightPanelTest, public testing::WithParamInterface<RestartCase>
{};

TEST_P(FightRestartTest, ATournamentGoesOnAfterARestart)
{
    Save().PlayerData.PlayerMoney = 5000;
    StartTournament();
    ReturnFromRound(true);
    const std::string opponent = Game().FightPlayerInfo->Name;
    const auto rewards = Game().MatchRewardList;
    std::vector<std::string> two;
    for (const auto& entrant : Game().TwoSportPlayerList)
        two.push_back(entrant->Name);
    Game().ArenaRoundInPlay = GetParam().inBattle;
    Game().IsWin = GetParam().won;
    Restart();
    UIFightPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 5000);
    ASSERT_EQ(Medium().RewardCardList.size(), GetParam().paid);
    if (GetParam().paid > 0) {
        EXPECT_FALSE(Game().IsMatching);
        EXPECT_EQ(Medium().RewardCardList[0]->EquipData->Name, rewards[0]->Name);
        EXPECT_EQ(Medium().RewardCardList[0]->EquipData->RadioValue, rewards[0]->RadioValue);
        return;
    }
    EXPECT_TRUE(Game().IsMatching);
    EXPECT_EQ(Game().RoundCount, GetParam().roundAfter);
    EXPECT_TRUE(MatchStartShown());
    ASSERT_EQ(Game().TwoSportPlayerList.size(), two.size());
    for (std::size_t i = 0; i < two.size(); ++i)
        EXPECT_EQ(Game().TwoSportPlayerList[i]->Name, two[i]);
    // One record per entrant again: the player's card in round 2 is the round-1 record that went through.
    EXPECT_EQ(Game().PlayerPlayerInfo, Game().TwoSportPlayerList[std::size_t(PlayerAt(Game().TwoSportPlayerList))]);
    if (GetParam().roundAfter == 2) {
        EXPECT_EQ(Game().FightPlayerInfo->Name, opponent);
        ASSERT_NE(Game().FightPlayerInfo->GunData, nullptr);
    } else {
        EXPECT_EQ(Game().ThreeSportPlayerList.size(), 4u);
    }
    EXPECT_EQ(panel->_columns[1][0]->_nameText->text, two[0]);
}

INSTANTIATE_TEST_SUITE_P(Moments, FightRestartTest,
                         testing::Values(RestartCase{"BetweenRounds", false, false, 2, 0},
                                         RestartCase{"InABattleNotWon", true, false, 0, 1},
                                         RestartCase{"InABattleWon", true, true, 3, 0}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// The round waiting in the arena is called off with the arena (its confirm does not hang over the home tab) or
// by its cancel, and offered again, free, when the arena is opened again.
TEST_F(FightPanelTest, LeavingTheArenaCallsTheWaitingRoundOffAndOpeningItOffersItAgain)
{
    Save().PlayerData.PlayerMoney = 5000;
    StartTournament();
    UIFightPanel* panel = ReturnFromRound(true);
    ASSERT_TRUE(MatchStartShown());
    for (const bool byCancel : {false, true}) {
        if (byCancel)
            engine::FindObjectOfType<game::FightTipsPanel>()->_noBtn->onClick.Invoke();
        else
            panel->ClosePanel();
        EXPECT_FALSE(MatchStartShown());
        RunFor(6.0f);
        EXPECT_EQ(GetEngine().GetSceneManager().GetActiveScene().GetName(), "界面");
        if (byCancel) panel->ClosePanel();
        Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIFightPanel));
        EXPECT_TRUE(MatchStartShown());
    }
    EXPECT_EQ(Game().RoundCount, 2);
    EXPECT_TRUE(Game().IsMatching);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 5000);
}

// With the arena still open after the round's CANCEL, its FIGHT! button offers the same round again; it is there
// only while that round waits with no match-start panel up.
TEST_F(FightPanelTest, ACancelledRoundIsOfferedAgainFromTheOpenArena)
{
    Save().PlayerData.PlayerMoney = 5000;
    UIFightPanel* idle = Open();
    RunFrames(1);
    EXPECT_FALSE(idle->btn_NextRound->GetSceneObject()->IsActiveSelf());
    StartTournament();
    UIFightPanel* panel = ReturnFromRound(true);
    const auto opponent = Game().FightPlayerInfo;
    ASSERT_TRUE(MatchStartShown());
    RunFrames(1);
    EXPECT_FALSE(panel->btn_NextRound->GetSceneObject()->IsActiveSelf());
    engine::FindObjectOfType<game::FightTipsPanel>()->_noBtn->onClick.Invoke();
    RunFrames(1);
    ASSERT_TRUE(panel->btn_NextRound->GetSceneObject()->IsActiveSelf());
    EXPECT_NE(FaceOf(*panel->btn_Chalange), FaceOf(*panel->btn_NextRound)) << "GIVE UP looks like FIGHT!";
    panel->btn_NextRound->onClick.Invoke();
    EXPECT_TRUE(MatchStartShown());
    RunFrames(1);
    EXPECT_FALSE(panel->btn_NextRound->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Game().RoundCount, 2);
    EXPECT_EQ(Game().FightPlayerInfo, opponent);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, 5000);
    engine::FindObjectOfType<game::FightTipsPanel>()->_yesBtn->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return Game().ArenaRoundInPlay; }, 600, 0.02f));
}

// A damaged saved tournament is dropped whole rather than read into a bracket that indexes past its lists.
TEST_F(FightPanelTest, ASavedTournamentThatCannotGoOnIsDropped)
{
    StartTournament();
    ReturnFromRound(true);
    const std::shared_ptr<game::SaveArenaTournament> written = game::ArenaTournamentStore::Write(Game());
    ASSERT_NE(written, nullptr);
    ASSERT_TRUE(game::ArenaTournamentStore::Read(*written, Game()));
    using Damage = void (*)(game::SaveArenaTournament&);
    for (const Damage damage : std::initializer_list<Damage>{
             [](game::SaveArenaTournament& t) { t.RoundCount = 0; },
             [](game::SaveArenaTournament& t) { t.RoundCount = 5; },
             [](game::SaveArenaTournament& t) { t.Rounds[1].push_back(int(t.Entrants.size())); },
             [](game::SaveArenaTournament& t) { t.Rounds.emplace_back(); },
             [](game::SaveArenaTournament& t) { t.Opponent = -2; },
             [](game::SaveArenaTournament& t) { t.Entrants[3] = nullptr; },
             [](game::SaveArenaTournament& t) { t.Rewards.push_back(nullptr); }}) {
        game::SaveArenaTournament damaged = *written;
        damage(damaged);
        Game().MatchStart();
        Game().IsMatching = false;
        EXPECT_FALSE(game::ArenaTournamentStore::Read(damaged, Game()));
        EXPECT_FALSE(Game().IsMatching);
        EXPECT_TRUE(Game().OneSportPlayerList.empty());
    }
}

TEST_F(FightPanelTest, AFinalWonAtTheTopLevelStaysThere)
{
    Save().MatchLevel = 99;
    StartTournament();
    for (int round = 0; round < 4; ++round)
        ReturnFromRound(true);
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
        panel = ReturnFromRound(true);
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
