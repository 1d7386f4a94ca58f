/*
 * Plays a zombie battle to its end and checks what the result panel shows, adds to the save,
 * reports and queues as money for the menu. SetUp enters the fight with fixed counts and notes the
 * save's totals, then a test ends the battle through Win or Lose, or pushes the panel itself. The
 * outcome is read back from the panel, SaveData, GameManager, MediumManager and the last stage_end
 * event. What a test needs in those shared objects has to be set before the battle ends, because
 * the panel works from it as it opens.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/combat/HealthManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/StageEndReport.h"
#include "game/hud/UICompletePanel.h"
#include "tests/content/hud/HudBattleFixture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::GameManager;
using game::SaveData;

namespace {

class ResultPanel : public hud_test::HudBattleFixture
{
protected:
    // The three counts differ from each other, so a total added to the wrong field shows up. The
    // save is noted last, after the battle has started, so nothing that entering it may change is
    // taken for a result.
    void SetUp() override
    {
        Enter({GameEnum::ZOMBIE_MODE, false, 4, 1});
        StartFighting();
        Data().SetPlayerKIllCount(7);
        Data().SetHeadShotCount(3);
        Data().SetPlayerDeathCount(1);
        SaveData& save = SaveData::Instance();
        save.RankLevel = 3;
        save.RankPoint = 35;
        before = {save.KillCount, save.HeadShotCount, save.DeathCount};
    }
    // Reaching the total kill count is enough for the battle to end as won. The wait is at most
    // 200 steps of 0.02 s, 4 s of game time.
    void Win()
    {
        Data().SetKillCount(Data().GetTotalCount());
        ASSERT_TRUE(RunUntil([] { return TopPanel() == std::optional<std::string>("UICompletePanel"); }, 200, 0.02f));
        // The panel is on top before its result is filled in, which happens at the end of the
        // opening frame. Without these frames a test could read the amounts too early.
        RunFrames(2, 0.02f);
    }
    void Lose()
    {
        RunFor(3.2f, 0.02f);  // past the spawn invulnerability
        // The hit carries the environment's id instead of a player's, and is large enough to kill
        // at one blow.
        game::HealthManager::FindOnRoot(Controller().FPSController.Get())
            ->TakeDamage(game::HealthManager::EnvironmentUID, 99999.0f, nullptr);
        ASSERT_TRUE(RunUntil([] { return TopPanel() == std::optional<std::string>("UICompletePanel"); }, 200, 0.02f));
        RunFrames(2, 0.02f);
    }
    // Needs the panel to be known to UIManager, as the cast is dereferenced directly. Look it up
    // after it has opened, and keep the reference if it is needed once the scene starts to change.
    static game::UICompletePanel& Panel()
    {
        return *dynamic_cast<game::UICompletePanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UICompletePanel));
    }
    // Gives the change since SetUp in the order kills, headshots, deaths. A save that went from
    // 100, 20, 5 to 107, 23, 6 gives 7, 3, 1.
    std::vector<int> TotalsAdded() const
    {
        const SaveData& save = SaveData::Instance();
        return {save.KillCount - before[0], save.HeadShotCount - before[1], save.DeathCount - before[2]};
    }
    // A card that isn't money becomes -1 and keeps its place, so comparing with an exact list
    // catches a wrong kind of card as well as a wrong sum or an extra card.
    static std::vector<int> QueuedMoney()
    {
        std::vector<int> money;
        for (const auto& card : game::MediumManager::Instance()->RewardCardList)
            money.push_back(card->Type == game::CardEnum::MONEY ? card->Money : -1);
        return money;
    }
    static std::string GetLabel()
    {
        return Panel()._GetBtn->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<engine::Text>()->text;
    }
    // Up to 900 steps of 0.02 s, 18 s of game time, for the scene change that the collect button
    // starts.
    void BackToTheMenu()
    {
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    }

    // Kills, headshots and deaths as saved before the result; TotalsAdded relies on this order.
    std::vector<int> before;
};

// Best player and video each double the win's 1050, and the two multiply: 1050 * 2 * 2 = 4200.
struct MoneyCase
{
    bool mvp;
    bool video;
    int queued;
};

class ResultMoney : public ResultPanel, public testing::WithParamInterface<MoneyCase>
{};

TEST_P(ResultMoney, AWinAddsTheTotalsOnceAndQueuesTheMoneyCardForTheMenu)
{
    // Set before the win, since the panel's amount is already worked out when Win returns: 2100
    // for the best player, otherwise 1050. The video's doubling is not in that amount and comes
    // only on the way to the queue.
    Controller().isMvp = GetParam().mvp;
    SaveData::Instance().StreakCount = 4;
    Win();
    EXPECT_EQ(TotalsAdded(), (std::vector<int>{7, 3, 1}));
    EXPECT_EQ(Panel()._moneyCount, GetParam().mvp ? 2100 : 1050);
    EXPECT_TRUE(Panel()._DoubleBtn->IsActiveSelf());
    EXPECT_TRUE(Panel()._MonryNume->IsActiveSelf());
    EXPECT_EQ(GetLabel(), "Collect");
    EXPECT_EQ(SaveData::Instance().StreakCount, 5);
    EXPECT_EQ(GameManager::Instance()->RankAddPoint, 10);
    const auto sent = LastEvent("stage_end");
    ASSERT_TRUE(sent.has_value());
    // The event's entries are compared by position as well as by name, so reordering them fails
    // here too.
    EXPECT_EQ((*sent)[0], (std::pair<std::string, std::string>{"id", "175"}));
    EXPECT_EQ((*sent)[1], (std::pair<std::string, std::string>{"next_stage_id", "185"}));
    EXPECT_EQ((*sent)[3], (std::pair<std::string, std::string>{"result", "1"}));
    EXPECT_EQ((*sent)[4], (std::pair<std::string, std::string>{"reason", "Stage End"}));

    // Opening the panel again counts nothing twice.
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UICompletePanel);
    RunFrames(2, 0.02f);
    EXPECT_EQ(TotalsAdded(), (std::vector<int>{7, 3, 1}));

    game::UICompletePanel& panel = Panel();  // the menu's scene change forgets the battle's panels
    // The broadcast takes the place of a video watched to its end and pays the doubled sum without
    // a press on the button.
    if (GetParam().video)
        game::EventCenter::Broadcast(game::EventTypeEnum::GetDoubleCompletedReward);
    else
        panel.Get();
    panel.Get();  // a second press, or a press after the video, queues nothing more
    EXPECT_EQ(QueuedMoney(), std::vector<int>{GetParam().queued});
    EXPECT_TRUE(game::MediumManager::Instance()->IsStageFinishedOpCard);
    BackToTheMenu();
}

INSTANTIATE_TEST_SUITE_P(Wins, ResultMoney,
                         testing::Values(MoneyCase{false, false, 1050}, MoneyCase{true, false, 2100},
                                         MoneyCase{false, true, 2100}, MoneyCase{true, true, 4200}),
                         [](const testing::TestParamInfo<MoneyCase>& info) {
                             // Gives Plain, Mvp, PlainVideo and MvpVideo. GoogleTest needs the
                             // names to be unique and free of spaces and punctuation.
                             return std::string(info.param.mvp ? "Mvp" : "Plain") + (info.param.video ? "Video" : "");
                         });

// What the screen shows on the frame the result panel opens: recorded while the frame draws.
class FirstResultFrame final : public engine::Subsystem
{
public:
    struct Look
    {
        float alpha = -1.0f;
        bool victory = false, defeat = false, twice = false;
        float getX = 0.0f;
    };
    // Stays empty until the panel is drawn. The test resets it before each push, or the defeat
    // would be compared with the look of the victory.
    std::optional<Look> first;
    // Overwritten on every frame that draws the panel, so it follows the fade to its end.
    std::optional<float> lastAlpha;

    // Samples while the frame is drawn, because a look after RunFrames could miss a layout that
    // was wrong on screen and put right later in the same frame.
    void OnRender() override
    {
        auto* panel = dynamic_cast<game::UICompletePanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UICompletePanel));
        if (!panel || !panel->GetSceneObject()->IsActiveInHierarchy() || !panel->canvasGroup) return;
        lastAlpha = panel->canvasGroup->alpha;
        if (first) return;
        first = Look{panel->canvasGroup->alpha, panel->_Win->IsActiveSelf(), panel->_Fail->IsActiveSelf(),
                     panel->_DoubleBtn->IsActiveSelf(), panel->_GetBtn->GetTransform()->GetLocalPosition().x};
    }
};

TEST_F(ResultPanel, OpensLaidOutForItsOutcomeAndFadesIn)
{
    // Sets the outcome by hand and opens the panel twice in one battle, so the defeat also has to
    // undo the layout the victory left behind.
    for (const bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        auto& frames = engine::Engine::Current().GetSubsystem<FirstResultFrame>();
        frames.first.reset();
        GameManager::Instance()->IsWin = victory;
        game::UIManager::Instance()->PushPanel(game::UIPanelType::UICompletePanel);
        RunFrames(1, 0.02f);
        ASSERT_TRUE(frames.first.has_value());
        EXPECT_LT(frames.first->alpha, 0.5f);
        EXPECT_EQ(frames.first->victory, victory);
        EXPECT_EQ(frames.first->defeat, !victory);
        EXPECT_EQ(frames.first->twice, victory);
        // On a win the collect button stands to the left to make room for the doubling button; on
        // a defeat that one is hidden and collect moves to 0.
        EXPECT_FLOAT_EQ(frames.first->getX, victory ? -250.0f : 0.0f);
        RunFor(0.4f, 0.02f);
        EXPECT_FLOAT_EQ(frames.lastAlpha.value_or(0.0f), 1.0f);
    }
}

TEST_F(ResultPanel, AWinWithNoKillsQueuesACardOfNothingAndAFirstWinStartsTheStreak)
{
    Data().SetPlayerKIllCount(0);
    // From -1 one win leads to 0, the same step of one that takes 4 to 5 in the money test.
    SaveData::Instance().StreakCount = -1;
    Win();
    EXPECT_EQ(SaveData::Instance().StreakCount, 0);
    Panel().Get();
    // One card worth 0 is expected, which is not the same as an empty queue.
    EXPECT_EQ(QueuedMoney(), std::vector<int>{0});
}

// The collect button shows as the panel opens, but the result comes at the end of that frame: a tap before it
// does nothing, and the win is paid by the next tap.
TEST_F(ResultPanel, ACollectTappedBeforeTheResultShowsLeavesNothingUnpaid)
{
    GameManager::Instance()->IsWin = true;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UICompletePanel);
    // No frame has run since the push, so this tap comes before the result.
    Panel().Get();
    RunFrames(2, 0.02f);
    EXPECT_TRUE(QueuedMoney().empty());
    const game::UIBase* panel = game::UIManager::Instance()->GetUI(game::UIPanelType::UICompletePanel);
    ASSERT_TRUE(panel && panel->GetSceneObject()->IsActiveInHierarchy()) << "the early tap left the battle";
    Panel().Get();
    EXPECT_EQ(QueuedMoney(), std::vector<int>{1050});
    BackToTheMenu();
}

TEST_F(ResultPanel, ADefeatAddsTheTotalsButPaysNothing)
{
    // The queue belongs to a shared manager and may hold cards from earlier; the check for an
    // empty queue below needs it cleared.
    game::MediumManager::Instance()->RewardCardList.clear();
    SaveData::Instance().StreakCount = 4;
    Lose();
    // The death that loses the battle may be counted too, so the expected value is the live count
    // and not the 1 from SetUp.
    EXPECT_EQ(TotalsAdded(), (std::vector<int>{7, 3, Data().GetPlayerDeathCount()}));
    EXPECT_EQ(Panel()._moneyCount, 0);
    EXPECT_FALSE(Panel()._DoubleBtn->IsActiveSelf());
    EXPECT_FALSE(Panel()._MonryNume->IsActiveSelf());
    EXPECT_EQ(GetLabel(), "Continue");
    EXPECT_FLOAT_EQ(Panel()._GetBtn->GetTransform()->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(SaveData::Instance().StreakCount, 4);
    const auto sent = LastEvent("stage_end");
    ASSERT_TRUE(sent.has_value());
    // A defeat names stage 175 as the next one, the id a win reports as its own, so the player
    // stays where they were.
    EXPECT_EQ((*sent)[1], (std::pair<std::string, std::string>{"next_stage_id", "175"}));
    EXPECT_EQ((*sent)[3], (std::pair<std::string, std::string>{"result", "0"}));
    Panel().Get();
    EXPECT_TRUE(QueuedMoney().empty());
    EXPECT_FALSE(game::MediumManager::Instance()->IsStageFinishedOpCard);
    BackToTheMenu();
}

TEST_F(ResultPanel, ATutorialWinReportsAsTheTutorialAndLeavesRankAndStreak)
{
    GameManager::Instance()->IsTeachLevel = true;
    // Zeroed first, so that a leftover from an earlier battle can't pass for points given here.
    GameManager::Instance()->RankAddPoint = 0;
    SaveData::Instance().StreakCount = 4;
    Win();
    EXPECT_EQ(GameManager::Instance()->RankAddPoint, 0);
    EXPECT_EQ(SaveData::Instance().StreakCount, 4);
    const auto sent = LastEvent("stage_end");
    ASSERT_TRUE(sent.has_value());
    // Joins id, next stage, result and reason: a tutorial sends -1 for both stages but still
    // reports the win as 1.
    EXPECT_EQ((*sent)[0].second + " " + (*sent)[1].second + " " + (*sent)[3].second + " " + (*sent)[4].second,
              "-1 -1 1 TeachMode");
    Panel().Get();
    EXPECT_FALSE(GameManager::Instance()->IsTeachLevel);
}

TEST_F(ResultPanel, AWonFrontierMissionRecordsItsStarsAndUnlocksTheNext)
{
    SaveData& save = SaveData::Instance();
    game::MediumManager* medium = game::MediumManager::Instance();
    // The mission played is also the furthest one reached, so winning it moves the progress on.
    // Mission 10 is the last of its stage, and stage 2 gives way to stage 3, mission 1.
    medium->SelectStageID = save.CurrentStage = 2;
    medium->SelectMissionID = save.StageMission = 10;
    // Ending on half health is what earns two stars here.
    Data().SetPlayerHp(Data().GetPlayerPropValue().health * 0.5f);
    Win();
    ASSERT_TRUE(save.MissionStarCountList.has_value());
    ASSERT_GE(save.MissionStarCountList->size(), 20u);
    // Stars lie in one flat list with ten missions to a stage: (2 - 1) * 10 + (10 - 1) = 19.
    EXPECT_EQ((*save.MissionStarCountList)[19], 2);
    EXPECT_EQ(save.CurrentStage, 3);
    EXPECT_EQ(save.StageMission, 1);
}

}  // namespace
