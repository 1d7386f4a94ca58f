/*
 * Plays the home tab through a running menu: a test writes rank, claims and pending points into
 * the save, enters the menu, lets simulated time pass and compares save and widgets. The save and
 * the GameManager singleton are the shared state, and points waiting in RankAddPoint are consumed
 * on entry, so they must be in place before EnterMenu. Rank points change in the save at once,
 * while stars, boxes and gift panels follow over the next seconds. The later tests cover the timed
 * box, match start, gun pickers, rate prompt and the soldier model on the same fixture.
 */
#include "engine/core/SceneManager.h"
#include "game/battle/GameManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveSkillData.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/PlayerModelCtrl.h"
#include "game/menus/progression/LevelPermit.h"
#include "game/menus/progression/StarBoxItem.h"
#include "game/menus/progression/UILevelPermitPanel.h"
#include "engine/core/Find.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {
using game::StarBoxItem;
using menus_test::MenuFixture;

class HomeTabTest : public MenuFixture
{
protected:
    // Writes straight into the save without refreshing the menu, so it belongs before EnterMenu. A
    // star is worth ten points and a level has seven: 20 points are two stars, and 60 plus a won
    // battle's 10 complete the level.
    void SetRank(int level, int point, int bestLevel, int bestPoint)
    {
        Save().RankLevel = level;
        Save().RankPoint = point;
        Save().RankBestLevel = bestLevel;
        Save().RankBestPoint = bestPoint;
    }
    // The stage is zero-based while rank levels start at one, so the boxes of level 4 are asked
    // for as stage 3.
    bool Claimed(int stage, int box) { return StarBoxItem::IsClaimed(Save(), stage, box); }
    int MoneyNow() { return Save().PlayerData.PlayerMoney; }
    int GoldNow() { return Save().PlayerData.PlayerGold; }
    std::string SliderText() { return Home()->_startSliderText->text; }
    int LitStars()
    {
        // Counts the star widgets instead of deriving the number from RankPoint, because the
        // widgets lag behind the save while a new star is still being animated.
        int lit = 0;
        for (const auto& star : Home()->_rankStarList)
            lit += star->IsLit() ? 1 : 0;
        return lit;
    }
};

TEST_F(HomeTabTest, AWonBattlesStarLightsBoxZeroWhichPaysOnce)
{
    SetRank(4, 20, 4, 20);
    // Stands for the battle just won. Entering the menu moves these points into the save and sets
    // the field back to 0, so a second entry cannot add them again.
    game::GameManager::Instance()->RankAddPoint = 10;
    // Balances are read before the menu opens, so a payout at any moment after entry shows up in
    // the difference.
    const int money = MoneyNow();
    const int gold = GoldNow();
    EnterMenu();
    // Checked before any time is run: 20 + 10 = 30 is in the save on entry, while two stars are
    // lit.
    EXPECT_EQ(Save().RankPoint, 30);
    EXPECT_EQ(Save().RankBestPoint, 30);
    EXPECT_EQ(game::GameManager::Instance()->RankAddPoint, 0);
    EXPECT_EQ(LitStars(), 2);  // the third star comes with the animation
    RunFor(8.0f);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(SliderText(), "3/7");
    EXPECT_TRUE(Claimed(3, 0));
    EXPECT_FALSE(Claimed(3, 1));
    // Box zero pays 1000 times the level, here 4000, and a flat 10 gold. Box one stays closed
    // because three stars do not reach it.
    EXPECT_EQ(MoneyNow(), money + 1000 * 4);
    EXPECT_EQ(GoldNow(), gold + 10);
    // After the payout no reward panel may be flagged as open and the click mask must be gone
    // again.
    EXPECT_FALSE(Medium().isOpenRewardPanel);
    EXPECT_FALSE(Home()->click_Mask->IsActiveSelf());
}

TEST_F(HomeTabTest, StartPressedWhileAStarAndItsBoxAreDueWaitsUntilTheBoxHasPaid)
{
    SetRank(4, 20, 4, 20);
    game::GameManager::Instance()->RankAddPoint = 10;
    const int money = MoneyNow();
    EnterMenu();
    game::GameManager* manager = game::GameManager::Instance();
    // Presses start every tenth of a second for at most 12 seconds and stops at the first press
    // that takes effect. Presses made while the star or box is still due must be ignored, not
    // queued or allowed to skip the reward.
    for (int step = 0; step < 120 && !manager->IsRankMatching; ++step) {
        Home()->GameStart();
        RunFor(0.1f);
    }
    // Separates a start that was accepted from a loop that merely ran out; the checks below mean
    // something only at the moment matching begins.
    ASSERT_TRUE(manager->IsRankMatching);
    EXPECT_TRUE(Claimed(3, 0));
    EXPECT_EQ(MoneyNow(), money + 1000 * 4);
}

TEST_F(HomeTabTest, TheSeventhStarCompletesTheLevelAndItsLastBoxPaysBeforeTheNewLevelShows)
{
    SetRank(9, 60, 9, 60);
    // Boxes zero and one of level 9 count as paid already, which leaves the last box as the only
    // one that can change the balance.
    for (int box = 0; box < 2; ++box)
        StarBoxItem::SetClaimed(Save(), 8, box);
    game::GameManager::Instance()->RankAddPoint = 10;
    const int money = MoneyNow();
    EnterMenu();
    // 60 + 10 points fill the seventh star, so the save holds level 10 with 0 points right away,
    // before the screen has shown the old level's last star and box.
    EXPECT_EQ(Save().RankLevel, 10);
    EXPECT_EQ(Save().RankPoint, 0);
    EXPECT_EQ(Save().RankBestLevel, 10);
    RunFor(12.0f);
    EXPECT_TRUE(Claimed(8, 2));
    // The box pays at the rate of the level it belongs to: 2000 * 9 = 18000, not the 20000 that
    // the new level 10 would give.
    EXPECT_EQ(MoneyNow(), money + 2000 * 9);
    EXPECT_EQ(SliderText(), "0/7");
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Home()->_currentLevel->text, "10 - 0");
    EXPECT_TRUE(Home()->_rankIcon->GetTransform()->Find("RankUp")->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(Medium().isOpenLevelRewardPanel);  // best level 10: no level-up gift
}

// The points and the gift they earn are kept together: a game closed between the level-up and the gift panel pays
// that gift at the next start, and a gift paid once is never paid again.
TEST_F(HomeTabTest, ALevelUpGiftIsPaidExactlyOnceEvenWhenTheGameClosesBeforeItOpens)
{
    // Completing level 5 raises the best level to 6, and that number is also the id of the skill
    // the gift pays.
    constexpr int GiftSkill = 6;
    // Both passes run on the same save, so rank, gift counter and skill cards are set back at the
    // start of each one.
    for (const bool closedInTheAnimation : {true, false}) {
        SCOPED_TRACE(closedInTheAnimation ? "closed in the animation" : "claimed at once");
        SetRank(5, 60, 5, 60);
        for (int box = 0; box < 2; ++box)
            StarBoxItem::SetClaimed(Save(), 4, box);
        Save().UnRecievedLevelGiftCount = 0;
        auto owned = std::make_shared<game::SaveSkillData>(1, 1);
        owned->SkillCard = 5;
        (*Save().SaveSkillDataDic)[GiftSkill] = owned;
        game::GameManager::Instance()->RankAddPoint = 10;
        EnterMenu();
        // The new best level is saved on entry, ahead of the gift panel; that is what makes a
        // close in between possible.
        ASSERT_EQ(Save().RankBestLevel, GiftSkill);
        // Looks at the top panel by name, so a gift that is due but not yet on screen does not
        // count as open.
        const auto giftOpen = [this] { return TopPanel() == "UILevelRewardPanel"; };
        if (closedInTheAnimation) {
            // Half a second falls inside the animation; the assertion below proves the gift has
            // not opened before the restart is played.
            RunFor(0.5f);
            ASSERT_FALSE(giftOpen());
            EnterMenu();  // the next start, from what the close saved
        }
        ASSERT_TRUE(RunUntil(giftOpen, 1800));
        // The gift adds ten cards to a skill already owned: 5 + 10 = 15. The same number is
        // expected after the next entry, which rules out a second payment.
        EXPECT_EQ(owned->SkillCard, 15);
        // Closes the gift and enters the menu once more, since a gift still counted as unreceived
        // would open again there.
        game::UIManager::Instance()->PopPanel("UILevelRewardPanel");
        RunFor(3.0f);
        EnterMenu();
        RunFor(3.0f);
        EXPECT_FALSE(giftOpen());
        EXPECT_EQ(owned->SkillCard, 15);
        EXPECT_EQ(Save().UnRecievedLevelGiftCount, 0);
    }
}

// The level pass follows the player's level: the won battle that completes a rank level opens the next row, and
// a row claimed before stays claimed.
TEST_F(HomeTabTest, AWonBattleThatCompletesARankLevelOpensTheNextLevelPassRow)
{
    SetRank(9, 60, 9, 60);
    for (int box = 0; box < 2; ++box)
        StarBoxItem::SetClaimed(Save(), 8, box);
    // Player level starts equal to the rank level, and row 9 of the pass, index 8, is marked as
    // claimed to see that it survives the level-up.
    Save().PlayerData.PlayerLevel = 9;
    (*Save().IsGetFreeReward)[8] = true;
    game::GameManager::Instance()->RankAddPoint = 10;
    EnterMenu();
    RunFor(12.0f);
    EXPECT_EQ(Save().PlayerData.PlayerLevel, 10);

    Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UILevelPermitPanel));
    RunFrames(3);
    auto* pass = dynamic_cast<game::UILevelPermitPanel*>(
        game::UIManager::Instance()->GetUI(game::UIPanelType::UILevelPermitPanel));
    ASSERT_NE(pass, nullptr);
    // The list keeps views only for rows near the visible range, so it has to be scrolled to index
    // 8 before rows 9 and 10 can be asked for.
    pass->_rankReward_List->MovePanelToItemIndex(8);
    RunFrames(2);
    // Takes a level, not an index, and gives null when that row has no view at the moment.
    const auto row = [&](int level) {
        engine::RecyclingListItem* item = pass->_rankReward_List->GetShownItemByItemIndex(level - 1);
        return item ? item->GetComponent<game::LevelPermit>() : nullptr;
    };
    ASSERT_NE(row(9), nullptr);
    ASSERT_NE(row(10), nullptr);
    EXPECT_FALSE(row(9)->_freeButtonOpen->IsActiveSelf());
    EXPECT_TRUE(row(9)->_freeButtonClose->IsActiveSelf());
    EXPECT_TRUE(row(10)->_freeButtonOpen->IsActiveSelf());
    // Rewards exist for unlocked levels only: ten levels, ten entries, and none made ahead for
    // level 11.
    EXPECT_EQ(Save().FreeLevelRewards->size(), 10u);
    // Row 11 may or may not be scrolled into view, so both a missing view and a closed button are
    // accepted.
    EXPECT_TRUE(row(11) == nullptr || !row(11)->_freeButtonOpen->IsActiveSelf());
}

TEST_F(HomeTabTest, BrowsingBackOpensAnEarlierLevelsBoxesOneAfterAnotherEachPaidOnce)
{
    // Levels 1 and 2 are complete here. Level 1's boxes are marked claimed, level 2's are left
    // open, so only level 2 has something to pay.
    SetRank(3, 0, 3, 0);
    for (int box = 0; box < 3; ++box)
        StarBoxItem::SetClaimed(Save(), 0, box);
    EnterMenu();
    const int money = MoneyNow();
    const int gold = GoldNow();
    // The step is clamped at both ends: +1 stays on best level 3, -1 goes to 2, and the later -5
    // stops at 1. _currentStageID counts from one, unlike the stage passed to Claimed.
    Home()->ChangeStage(1);
    EXPECT_EQ(Home()->_currentStageID, 3);  // never past the best level
    Home()->ChangeStage(-1);
    EXPECT_EQ(SliderText(), "7/7");
    RunFor(15.0f);
    for (int box = 0; box < 3; ++box)
        EXPECT_TRUE(Claimed(1, box)) << box;
    // The three boxes pay 1000, 1500 and 2000 times the level, together 9000 at level 2, and 10,
    // 20 and 30 gold.
    EXPECT_EQ(MoneyNow(), money + (1000 + 1500 + 2000) * 2);
    EXPECT_EQ(GoldNow(), gold + 10 + 20 + 30);
    // The count of waiting openings must be back at zero, or a box would still be due when the
    // stage changes again.
    EXPECT_EQ(StarBoxItem::PendingOpenings(), 0);
    Home()->ChangeStage(-5);
    EXPECT_EQ(Home()->_currentStageID, 1);
    RunFor(3.0f);
    EXPECT_EQ(MoneyNow(), money + (1000 + 1500 + 2000) * 2);  // level 1 was claimed before
}

TEST_F(HomeTabTest, TheTimedBoxIsReadyOnANewSaveAndCountsTenMinutesAfterItsReward)
{
    EnterMenu();
    EXPECT_TRUE(Home()->isCease);
    EXPECT_TRUE(Home()->img_Advertising->GetSceneObject()->IsActiveSelf());
    const int money = MoneyNow();
    const int gold = GoldNow();
    // Sends the event that reports the reward as taken, which drops the ready state and starts the
    // countdown at ten minutes.
    game::EventCenter::Broadcast(game::EventTypeEnum::GetTimeBoxReward);
    EXPECT_FALSE(Home()->isCease);
    EXPECT_EQ(Home()->_timeText->text, "10:00");
    RunFor(4.0f);
    EXPECT_EQ(MoneyNow(), money + 1000);
    EXPECT_EQ(GoldNow(), gold + 10);
    // The countdown follows the fixture's clock and not the frame time: the four seconds run above
    // leave ten minutes on it, so moving the clock 9:30 ahead shows 00:30.
    clock.Set(clock.Now().AddMinutes(9).AddSeconds(30));
    RunFrames(1);
    EXPECT_EQ(Home()->_timeText->text, "00:30");
    EXPECT_FALSE(Home()->_TimeReward->GetComponent<engine::Button>()->interactable);
    // Lands exactly on the ten-minute mark, where the box must already be ready.
    clock.Set(clock.Now().AddSeconds(30));
    RunFrames(1);
    EXPECT_TRUE(Home()->isCease);
    EXPECT_TRUE(Home()->_TimeReward->GetComponent<engine::Button>()->interactable);
}

TEST_F(HomeTabTest, StartBeginsAFiveASideTeamMatchThroughTheMatchStartPanelOnce)
{
    EnterMenu();
    // With four starts on record this one becomes the fifth, which is the number expected in the
    // save and in the match_start event.
    Save().MatchGameStartTimes = 4;
    Home()->btn_Start->Press();
    game::GameManager* manager = game::GameManager::Instance();
    EXPECT_TRUE(manager->IsRankMatching);
    EXPECT_EQ(manager->OneSportPlayerList.size(), 5u);
    EXPECT_EQ(manager->TwoSportPlayerList.size(), 5u);
    // A second press while matching is under way. One entry in each event list below shows that it
    // began no other match.
    Home()->GameStart();
    // MatchTime is how long matching lasts; the extra 1.5 seconds leave room for the loading scene
    // to come up.
    RunFor(manager->MatchTime + 1.5f);
    EXPECT_EQ(Save().GameEnum, static_cast<int>(game::GameEnum::MULTIPLAY_MODE));
    EXPECT_EQ(manager->MatchKillTotalCount, 12);
    EXPECT_EQ(manager->MatchTimer, 10);
    EXPECT_EQ(Save().MatchGameStartTimes, 5);  // the second press started nothing
    EXPECT_EQ(EventIds("match_start"), std::vector<std::string>{"5"});
    EXPECT_EQ(EventIds("stage_start"), std::vector<std::string>{"-2"});
    EXPECT_EQ(GetEngine().GetSceneManager().GetActiveScene().GetName(), "LoadingScene");
    EXPECT_EQ(manager->LoadingSceneIndex, Medium().GetSceneIndex(5));
}

TEST_F(HomeTabTest, WithThreeGunsThePickersSkipEachOther)
{
    EnterMenu();
    game::UIMainContentPanel* home = Home();
    // A reference into the live save, so later reads see the pickers' changes, while the two ids
    // below are copies of the starting guns.
    const game::PlayerData& player = Save().PlayerData;
    const int main = player.MainWeapon;
    const int sub = player.SubWeapon;
    // Strips the save down to the two guns in hand. The picker then has no third gun to move to,
    // since the other slot's gun is skipped.
    erase_if(*Save().SaveGunDataDic, [&](const auto& entry) { return entry.first != main && entry.first != sub; });
    home->FreshWeaponsShow();
    home->ChangeMainWeapon(1);
    EXPECT_EQ(player.MainWeapon, main);  // two owned guns: nothing moves
    std::shared_ptr<game::GunData> third;
    // Picks some gun the save does not own; the loop has no break, so the last such gun is kept.
    for (const auto& gun : Medium().m_gunDatas)
        if (!Save().SaveGunDataDic->contains(gun->ID)) third = gun;
    Medium().AddGunDataInSaveGunDataDic(*third);
    home->FreshWeaponsShow();
    // Steps forward and back in turn, so the skipping is tried in both directions.
    for (int step = 0; step < 4; ++step) {
        home->ChangeMainWeapon(step % 2 == 0 ? 1 : -1);
        EXPECT_NE(player.MainWeapon, sub);
    }
    home->ChangeSubWeapon(1);
    EXPECT_NE(player.SubWeapon, player.MainWeapon);
    // The label must follow the index into gunDatas, otherwise the name shown and the gun chosen
    // could drift apart.
    EXPECT_EQ(home->weaponNames[0]->text, home->gunDatas[std::size_t(home->mainweaponIndex)]->ShowName);
}

TEST_F(HomeTabTest, TheRatePromptComesAtThePlannedBattleCountUntilItsRewardIsTaken)
{
    // Three battles played and a prompt planned at three make it due now. Showing it plans the
    // next one at 3 + 4 = 7 and widens the gap from 4 to 5.
    Save().GamePlayTotal = 3;
    Save().ShowRateLevel = 3;
    Save().RateShowInterval = 4;
    Save().IsShowRate = 0;
    EnterMenu();
    RunFor(0.5f);
    EXPECT_EQ(TopPanel(), "UIRatePanel");
    EXPECT_TRUE(Medium().isShowRatePanel);
    EXPECT_EQ(Save().ShowRateLevel, 7);
    EXPECT_EQ(Save().RateShowInterval, 5);
}
// A battle begun from a lobby leaves its flag set, so the menu opens with the soldier hidden; once the home is on
// top again, back from the panel over it or from another tab, he stands there with his light.
TEST_F(HomeTabTest, TheSoldierStandsAgainWhenTheHomeIsBackOnTop)
{
    using game::UIPanelType;
    struct Case
    {
        // A pointer to member lets one loop set and clear a different GameManager flag in each
        // case.
        bool game::GameManager::*flag;
        UIPanelType over;  // a tab replaces the home; any other panel lies over it
    };
    for (const Case c : {Case{&game::GameManager::IsStageMode, UIPanelType::UIStagePanel},
                         Case{&game::GameManager::IsChickenMode, UIPanelType::UIChickenPanel},
                         Case{&game::GameManager::IsTaskMode, UIPanelType::UIMissionPanel},
                         Case{&game::GameManager::IsStageMode, UIPanelType::UIWeaponStore}}) {
        SCOPED_TRACE(game::ToString(c.over));
        // Set before EnterMenu, because the menu decides on entry whether the soldier is hidden.
        game::GameManager::Instance()->*c.flag = true;
        EnterMenu();
        auto* stage = engine::FindObjectOfType<game::PlayerModelCtrl>();
        ASSERT_NE(stage, nullptr);
        ASSERT_FALSE(stage->_playerModel->IsActiveSelf());
        Frame()->OpenPanel(static_cast<int>(c.over));
        RunFrames(2);
        EXPECT_FALSE(stage->_playerModel->IsActiveSelf());
        // A tab is left by opening the home tab again, a panel lying over the home by popping
        // whatever is on top.
        if (c.over == UIPanelType::UIWeaponStore)
            Frame()->OpenPanel(static_cast<int>(UIPanelType::UIMainContentPanel));
        else
            game::UIManager::Instance()->PopPanel(TopPanel());
        RunFrames(2);
        // Position 0 means the top panel's name begins with the home panel's name; text after it
        // is allowed.
        EXPECT_EQ(TopPanel().find("UIMainContentPanel"), 0u) << TopPanel();
        EXPECT_TRUE(stage->_playerModel->IsActiveSelf());
        ASSERT_TRUE(stage->_nowSceneLight);
        EXPECT_TRUE(stage->_nowSceneLight->IsActiveSelf());
        // The flag lives in the singleton and would otherwise still be set when the next case
        // enters the menu.
        game::GameManager::Instance()->*c.flag = false;
    }
}
}  // namespace
