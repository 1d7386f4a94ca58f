#include "game/battle/FightTipsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/hud/UICompletePanel.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::GameManager;
using game::SaveData;

namespace {

class FightTips : public battle_test::BattleSceneFixture
{
protected:
    void Open() { game::UIManager::Instance()->PushTips(game::UIPanelType::FightTipsPanel, nullptr, false); }
    bool ReachesBattle()
    {
        return RunUntil([&] { return ActiveScene().starts_with("Battle"); }, 600, 0.02f);
    }
    // The build index the menus' match table gives for the current count.
    std::string ExpectedScene()
    {
        return "Battle" +
               std::to_string(game::MediumManager::Instance()->GetSceneIndex(SaveData::Instance().MatchGameStartTimes));
    }
};

}  // namespace

TEST_F(FightTips, ADeathMatchFromItsCardKeepsItsModeGoalAndClock)
{
    ReachMenu();
    const int started = SaveData::Instance().MatchGameStartTimes;
    ASSERT_TRUE(game::BattleEntry::Start({GameEnum::DEATH_MODE, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(ActiveScene(), "界面");  // the panel's wait and countdown first
    ASSERT_TRUE(ReachesBattle());
    EXPECT_EQ(SaveData::Instance().GameEnum, int(GameEnum::DEATH_MODE));
    EXPECT_EQ(GameManager::Instance()->MatchKillTotalCount, 999);
    EXPECT_EQ(GameManager::Instance()->MatchTimer, 1);
    EXPECT_EQ(GameManager::Instance()->MatchSeconds, 30);
    EXPECT_EQ(SaveData::Instance().MatchGameStartTimes, started);
    EXPECT_FALSE(game::MediumManager::Instance()->IsAutoMatch);
}

TEST_F(FightTips, ATeamMatchFromTheLobbyIsFreeAndCountsItsStart)
{
    ReachMenu();
    SaveData& save = SaveData::Instance();
    save.MatchPlayerCountIndex = 2;
    save.MatchLevel = 3;
    const int money = save.PlayerData.PlayerMoney;
    const int started = save.MatchGameStartTimes;
    GameManager::Instance()->RankMatchStart();
    Open();
    ASSERT_TRUE(ReachesBattle());
    EXPECT_EQ(save.GameEnum, int(GameEnum::MULTIPLAY_MODE));
    EXPECT_EQ(GameManager::Instance()->MatchKillTotalCount, 12);
    EXPECT_EQ(GameManager::Instance()->MatchTimer, 10);
    EXPECT_EQ(save.MatchGameStartTimes, started + 1);
    EXPECT_EQ(save.PlayerData.PlayerMoney, money);
    EXPECT_EQ(ActiveScene(), ExpectedScene());
}

// The first round of a tournament: the fee before the wait, then a one-on-one on a match layout. A later round
// waits for the confirm button and costs nothing.
TEST_F(FightTips, AnArenaRoundChargesTheFeeOnlyForTheFirstRoundAndPlaysAOneOnOne)
{
    ReachMenu();
    SaveData& save = SaveData::Instance();
    GameManager* game = GameManager::Instance();
    save.MatchLevel = 2;
    save.PlayerData.PlayerMoney = 5000;
    save.GameEnum = int(GameEnum::DEATH_MODE);  // what the last battle left must not decide the mode
    const int started = save.MatchGameStartTimes;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIFightPanel);
    RunFrames(2, 0.02f);
    game->RoundCount = 1;
    Open();
    EXPECT_EQ(save.PlayerData.PlayerMoney, 3000);
    EXPECT_TRUE(game->IsMatching);  // the bracket heard the start and began the tournament
    ASSERT_TRUE(ReachesBattle());
    EXPECT_EQ(save.GameEnum, int(GameEnum::MATCH_MODE));
    EXPECT_EQ(game->MatchKillTotalCount, GameManager::OneOnOneKillGoal);
    EXPECT_EQ(save.MatchGameStartTimes, started);
    const int scene = GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex();
    EXPECT_GE(scene, 4);
    EXPECT_LE(scene, 14);

    // Back in the menu with the round won, the arena settles it and offers the next.
    game::UIManager::Instance()->LoadScene("界面");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    RunFor(5.0f, 0.02f);
    EXPECT_EQ(game->RoundCount, 2);
    EXPECT_EQ(ActiveScene(), "界面");  // waits for the confirm
    auto* tips =
        dynamic_cast<game::FightTipsPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::FightTipsPanel));
    ASSERT_NE(tips, nullptr);
    tips->_yesBtn->onClick.Invoke();
    ASSERT_TRUE(ReachesBattle());
    EXPECT_EQ(save.PlayerData.PlayerMoney, 3000);
    EXPECT_EQ(save.GameEnum, int(GameEnum::MATCH_MODE));
    EXPECT_TRUE(game->ArenaRoundInPlay);
}

// A round lost in its battle: the result panel marks the player out, and back in the menu the arena ends the
// tournament (nothing was won in round 1, so nothing is paid).
TEST_F(FightTips, ARoundLostInItsBattleEndsTheTournamentBackInTheMenu)
{
    ReachMenu();
    SaveData& save = SaveData::Instance();
    GameManager* game = GameManager::Instance();
    save.PlayerData.PlayerMoney = 5000;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIFightPanel);
    RunFrames(2, 0.02f);
    game->RoundCount = 1;
    Open();
    ASSERT_TRUE(ReachesBattle());
    StartFighting();
    game::InitGameManager::Instance()->Defeat();
    game::UICompletePanel* result = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            result = dynamic_cast<game::UICompletePanel*>(game::UIManager::Instance()->GetTopObj());
            return result != nullptr;
        },
        300, 0.02f));
    RunFor(1.0f, 0.02f);  // the panel shows the result at the end of its first frame
    EXPECT_TRUE(game->IsFinished);
    result->Get();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    RunFor(3.0f, 0.02f);
    EXPECT_FALSE(game->IsMatching);
    EXPECT_FALSE(game->IsFinished);
    EXPECT_FALSE(game->ArenaRoundInPlay);
    EXPECT_TRUE(game::MediumManager::Instance()->RewardCardList.empty());
    EXPECT_EQ(save.MatchLevel, 1);
}

TEST_F(FightTips, ARefusedFeeOrACancelStartsNothing)
{
    ReachMenu();
    SaveData& save = SaveData::Instance();
    save.MatchLevel = 2;
    save.PlayerData.PlayerMoney = 1500;
    GameManager::Instance()->RoundCount = 1;
    Open();
    EXPECT_EQ(save.PlayerData.PlayerMoney, 1500);
    RunFor(5.0f, 0.02f);
    EXPECT_EQ(ActiveScene(), "界面");

    GameManager::Instance()->RankMatchStart();
    Open();
    RunFrames(5, 0.02f);
    game::EventCenter::Broadcast<>(game::EventTypeEnum::CancelMatch);
    RunFor(5.0f, 0.02f);
    EXPECT_EQ(ActiveScene(), "界面");
}
