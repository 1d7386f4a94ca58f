/*
 * Plays team matches and checks the scoreboard in its three uses: a look at the scores from the
 * HUD, the wait for a revive, and the pause before the result panel. A test enters a match, then
 * sets kill counts, kills the player or taps the HUD, and steps frames while watching which panel
 * is on top. Time is counted in steps of 0.02 s of game time, so the countdowns can be measured.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/HealthManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/PlayerItem.h"
#include "game/hud/UIMutilInfoPanel.h"
#include "tests/content/hud/HudBattleFixture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::GameManager;

namespace {

class Scoreboard : public hud_test::HudBattleFixture
{
protected:
    void EnterTeamMatch(int teamSizeIndex = 2)
    {
        // Written before Enter, so that the match is set up with this team size; index 0 means
        // three a side.
        game::SaveData::Instance().MatchPlayerCountIndex = teamSizeIndex;
        Enter({GameEnum::MULTIPLAY_MODE, false, 5, 1});
        StartFighting();
    }
    static game::UIMutilInfoPanel& Board()
    {
        return *dynamic_cast<game::UIMutilInfoPanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UIMutilInfoPanel));
    }
    // With no panel open TopPanel is empty, and the comparison is simply false.
    static bool On(const char* panel) { return TopPanel() == std::optional<std::string>(panel); }
    // Runs until the panel is on top, for at most `seconds`; the seconds it took.
    float RunUntilOnTop(const char* panel, float seconds)
    {
        float waited = 0.0f;
        // Returns 0 if the panel is already on top. A timeout returns at least `seconds`, so
        // callers test for a result strictly below their limit.
        while (!On(panel) && waited < seconds) {
            RunFrames(1, 0.02f);
            waited += 0.02f;
        }
        return waited;
    }
    // Returns right after the hit. The board comes up some time later, and callers wait up to 3.5
    // s for it.
    void KillThePlayer(int killer)
    {
        RunFor(3.2f, 0.02f);  // past the spawn invulnerability
        game::HealthManager::FindOnRoot(Controller().FPSController.Get())->TakeDamage(killer, 99999.0f, nullptr);
    }
};

TEST_F(Scoreboard, AWonTeamMatchShowsTheBoardThenTheResultThreeSecondsLater)
{
    EnterTeamMatch();
    // Twelve kills end the match at this team size. Blue is the player's side, as twelve for red
    // is a defeat in the next test.
    Data().SetBlueKillCount(12);
    EXPECT_LT(RunUntilOnTop("UIMutilInfoPanel", 1.5f), 1.5f);
    RunFrames(2, 0.02f);
    EXPECT_EQ(Board()._reviveText->text, "Results in 2");
    EXPECT_FALSE(Board()._reviveNow->GetSceneObject()->IsActiveSelf());
    // Measured from two frames after the board appeared, so the three seconds come out slightly
    // short; the limits leave half a second either way.
    const float wait = RunUntilOnTop("UICompletePanel", 5.0f);
    EXPECT_GT(wait, 2.5f);
    EXPECT_LT(wait, 3.5f);
}

TEST_F(Scoreboard, ALookAtTheScoresStillOpenWhenTheMatchEndsLeadsOnToTheResult)
{
    EnterTeamMatch();
    Hud().MutiltopClick();
    RunFrames(2, 0.02f);
    EXPECT_TRUE(On("UIMutilInfoPanel"));
    EXPECT_EQ(Board()._reviveText->text, "");
    Data().SetRedKillCount(12);  // a defeat: the controller finds the board already open
    EXPECT_LT(RunUntilOnTop("UICompletePanel", 4.0f), 4.0f);
    EXPECT_FALSE(GameManager::Instance()->IsWin);
}

TEST_F(Scoreboard, ATapOnTheMaskClosesALookAtTheScoresButNotTheRevive)
{
    EnterTeamMatch();
    // Hidden by hand, so that finding it active afterwards proves that closing the board brings
    // the touch controls back.
    Controller().TouchHUD->SetActive(false);
    Hud().MutiltopClick();
    RunFrames(2, 0.02f);
    // Used again after the kill, which relies on the board being hidden and reused between
    // openings, not destroyed.
    engine::SceneObject* mask = Board()._maskBG.Get();
    game::UIEventListener::GET(mask)->OnClick.Invoke(mask);
    EXPECT_FALSE(On("UIMutilInfoPanel"));
    EXPECT_TRUE(Controller().TouchHUD->IsActiveSelf());

    KillThePlayer(GameManager::Instance()->TwoSportPlayerList[0]->UID);
    ASSERT_LT(RunUntilOnTop("UIMutilInfoPanel", 3.5f), 3.5f);
    RunFrames(2, 0.02f);
    game::UIEventListener::GET(mask)->OnClick.Invoke(mask);
    EXPECT_TRUE(On("UIMutilInfoPanel"));
}

TEST_F(Scoreboard, TheReviveCountdownCountsThreeToZeroThenRevives)
{
    EnterTeamMatch();
    const int killer = GameManager::Instance()->TwoSportPlayerList[1]->UID;
    KillThePlayer(killer);
    EXPECT_LT(RunUntilOnTop("UIMutilInfoPanel", 3.5f), 3.5f);
    RunFrames(2, 0.02f);
    EXPECT_TRUE(Board()._killedItem->IsActiveSelf());
    // Starts with the text already on show and adds one only when it changes, so a skipped,
    // repeated or reversed number breaks the comparison.
    std::vector<std::string> shown{Board()._reviveText->text};
    float waited = 0.0f;
    for (; !Controller().isRevived && waited < 5.0f; waited += 0.02f) {
        RunFrames(1, 0.02f);
        if (Board()._reviveText->text != shown.back()) shown.push_back(Board()._reviveText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Revive in 3", "Revive in 2", "Revive in 1", "Revive in 0"}));
    // Four texts of one second each, as "Revive in 0" also stays for its second before the revive.
    EXPECT_NEAR(waited, 4.0f, 0.1f);
    RunFrames(3, 0.02f);
    EXPECT_FALSE(On("UIMutilInfoPanel"));
    EXPECT_TRUE(Controller().FPSController->IsActiveSelf());
    EXPECT_FALSE(Controller().IsGameFinished);
}

// After five games played the button is free; after six it carries the ad mark and the revive has
// to wait for the ad.
struct ReviveCase
{
    int gamesPlayed;
    bool adMark;
    bool paid;
};

class ReviveNow : public Scoreboard, public testing::WithParamInterface<ReviveCase>
{};

TEST_P(ReviveNow, TheButtonRevivesAtOnceOrOneSecondAfterTheAd)
{
    EnterTeamMatch();
    game::SaveData::Instance().GamePlayTotal = GetParam().gamesPlayed;
    // The paid case needs ads to be switched on in the save.
    game::SaveData::Instance().SystemData.IsRemoveAD = false;
    KillThePlayer(GameManager::Instance()->TwoSportPlayerList[0]->UID);
    ASSERT_LT(RunUntilOnTop("UIMutilInfoPanel", 3.5f), 3.5f);
    RunFrames(2, 0.02f);
    EXPECT_EQ(Board().img_reviveAD->GetSceneObject()->IsActiveSelf(), GetParam().adMark);
    Board().ReviveNow();
    // A free revive has happened by the time the call returns, while a paid one must not have.
    EXPECT_EQ(Controller().isRevived, !GetParam().paid);
    // The interstitial holds game time while it shows; the revive comes a second of game time after it.
    EXPECT_TRUE(RunUntil([] { return Controller().isRevived; }, 3000, 0.02f));
}

INSTANTIATE_TEST_SUITE_P(Battles, ReviveNow, testing::Values(ReviveCase{5, false, false}, ReviveCase{6, true, true}),
                         [](const testing::TestParamInfo<ReviveCase>& info) {
                             return info.param.paid ? "Paid" : "Free";
                         });

TEST_F(Scoreboard, ShowsTheTeamSizesRowsTheTotalsAndTheBestPlayer)
{
    EnterTeamMatch(0);  // three a side
    // The counts are set before the board opens, so that it is filled from them. Nine kills also
    // make the player the best of the match.
    Data().SetPlayerKIllCount(9);
    Data().SetBlueKillCount(15);
    Hud().MutiltopClick();
    RunFrames(2, 0.02f);
    game::UIMutilInfoPanel& board = Board();
    ASSERT_EQ(board._bluePlayerItemList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Each side has five rows whatever the team size; three a side leaves rows 3 and 4 without
        // a visible name.
        EXPECT_EQ(board._bluePlayerItemList[std::size_t(i)]->_nameText->GetSceneObject()->IsActiveSelf(), i < 3) << i;
        EXPECT_EQ(board._redPlayerItemList[std::size_t(i)]->_nameText->GetSceneObject()->IsActiveSelf(), i < 3) << i;
    }
    EXPECT_EQ(board._blueTotalScore->text, "15");
    // Fifteen kills fill the bar to its full width.
    EXPECT_FLOAT_EQ(board._blueSlider->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_TRUE(Controller().isMvp);
    EXPECT_TRUE(board._bluePlayerItemList[0]->_mvpObj->IsActiveSelf());
    EXPECT_EQ(board._bluePlayerItemList[0]->_scoreText->text, "9");
}

}  // namespace
