/*
 * Checks the two situations that hold a battle back: the countdown before it starts and the quit
 * dialog. The tests enter a team match, let time pass, and look at the start flag, the touch
 * controls, the control lock and the panel on top. The dialog is opened through the weapon
 * manager's SceneChange and answered with No, which lets the battle go on, or Yes, which reports
 * the quit and leads back to the menu.
 */
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/StageEndReport.h"
#include "game/hud/UIQuitTipsPanel.h"
#include "game/hud/UIReadyPanel.h"
#include "tests/content/hud/HudBattleFixture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::GameManager;

namespace {

class ReadyAndQuit : public hud_test::HudBattleFixture
{
protected:
    void EnterTeamMatch() { Enter({GameEnum::MULTIPLAY_MODE, false, 5, 1}); }
    // The cast result is dereferenced at once, so the panel must exist; the countdown test asserts
    // this before its first use.
    static game::UIReadyPanel& Ready()
    {
        return *dynamic_cast<game::UIReadyPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIReadyPanel));
    }
    static game::UIQuitTipsPanel& Quit()
    {
        return *dynamic_cast<game::UIQuitTipsPanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UIQuitTipsPanel));
    }
    static bool Started() { return GameManager::Instance()->IsStart; }
    static bool TouchShown() { return Controller().TouchHUD->IsActiveSelf(); }
};

TEST_F(ReadyAndQuit, TheCountdownHoldsTheBattleForASecondThenStartsIt)
{
    EnterTeamMatch();
    ASSERT_NE(game::UIManager::Instance()->GetUI(game::UIPanelType::UIReadyPanel), nullptr);
    EXPECT_EQ(Ready()._timerText->text, "1");
    EXPECT_FALSE(Started());
    EXPECT_FALSE(TouchShown());
    EXPECT_TRUE(Controller().disableControl);
    // Still within the one-second countdown; the next 0.3 s brings the total to 1.1 s, just past
    // it.
    RunFor(0.8f, 0.02f);
    EXPECT_FALSE(Started());
    RunFor(0.3f, 0.02f);
    EXPECT_TRUE(Started());
    EXPECT_EQ(Ready()._timerText->text, "0");
    EXPECT_TRUE(TouchShown());
    EXPECT_FALSE(Controller().disableControl);
    EXPECT_FALSE(Ready().GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "StartGame"), 1);
    EXPECT_NEAR(game::UIReadyPanel::StartEffectScale(960), 50.0f, 1e-5f);
}

TEST_F(ReadyAndQuit, AQuitDialogOpenedDuringTheCountdownHoldsTheStartUntilItIsDismissed)
{
    EnterTeamMatch();
    game::WeaponManager::Instance()->SceneChange();
    EXPECT_EQ(TopPanel(), std::optional<std::string>("UIQuitTipsPanel"));
    // Twice the length of the countdown, so only the open dialog can be what holds the start.
    RunFor(2.0f, 0.02f);
    EXPECT_FALSE(Started());
    Quit().No();
    // Three frames make 0.06 s, far less than a new countdown would take: the start was merely
    // waiting for the dialog.
    RunFrames(3, 0.02f);
    EXPECT_TRUE(Started());
    EXPECT_TRUE(TouchShown());
    EXPECT_EQ(TopPanel(), std::nullopt);
}

TEST_F(ReadyAndQuit, NoResumesTheBattleAndTheDialogCanOpenAgain)
{
    EnterTeamMatch();
    StartFighting();
    // The second round depends on what the first left behind: touch controls shown, control given
    // back and no panel on top.
    for (int round = 0; round < 2; ++round) {
        game::WeaponManager::Instance()->SceneChange();
        EXPECT_FALSE(TouchShown());
        EXPECT_TRUE(Controller().disableControl);
        EXPECT_EQ(TopPanel(), std::optional<std::string>("UIQuitTipsPanel"));
        Quit().No();
        EXPECT_TRUE(TouchShown());
        EXPECT_FALSE(Controller().disableControl);
        EXPECT_EQ(TopPanel(), std::nullopt);
    }
}

struct QuitCase
{
    bool tutorial;
    // The text the report must give as its reason.
    const char* reason;
};

class QuitReport : public ReadyAndQuit, public testing::WithParamInterface<QuitCase>
{};

TEST_P(QuitReport, YesReportsTheQuitCountsNothingAndGoesBackToTheMenu)
{
    EnterTeamMatch();
    StartFighting();
    game::SaveData& save = game::SaveData::Instance();
    // The saved totals from before the quit. The 5 kills and 2 deaths set below must not be added
    // to them.
    const int kills = save.KillCount, deaths = save.DeathCount;
    Data().SetPlayerKIllCount(5);
    Data().SetPlayerDeathCount(2);
    GameManager::Instance()->IsTeachLevel = GetParam().tutorial;
    // Taken while the battle is still on. A tutorial reports "-1" in place of the stage.
    const std::string id = GetParam().tutorial ? "-1" : std::to_string(game::StageEndReport::StageId());
    game::WeaponManager::Instance()->SceneChange();
    Quit().Yes();
    const auto sent = LastEvent("stage_end");
    ASSERT_TRUE(sent.has_value());
    // Vectors compare pair by pair, so the order of the parameters counts as well. The time
    // differs from run to run and is copied from the sent event, which therefore needs at least
    // three parameters.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", id},       {"next_stage_id", id},         {"time", (*sent)[2].second},
        {"result", "-1"}, {"reason", GetParam().reason}, {"power_ok", "0"},
    };
    EXPECT_EQ(*sent, expected);
    EXPECT_EQ((*sent)[2].first, "time");
    // Quitting must clear the flag set above, so that it does not carry over into the next battle.
    EXPECT_FALSE(GameManager::Instance()->IsTeachLevel);
    // The totals are compared only once the menu scene is active, so a change made on the way
    // there is noticed too.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    EXPECT_EQ(save.KillCount, kills);
    EXPECT_EQ(save.DeathCount, deaths);
}

INSTANTIATE_TEST_SUITE_P(Battles, QuitReport,
                         testing::Values(QuitCase{false, "Stage Quit"}, QuitCase{true, "TeachMode"}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return info.param.tutorial ? "Tutorial" : "Battle";
                         });

}  // namespace
