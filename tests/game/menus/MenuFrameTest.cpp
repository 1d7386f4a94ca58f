/*
 * Checks the frame around the menu tabs: its counters, the power tip, the tab buttons, and the
 * reward and rating panels that open over it. Tests that concern the first show set the save and
 * flags before EnterMenu, since entering already pays cards and counts power. The others enter
 * first and then press buttons or call the refresh methods directly.
 */
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIRatePanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {
using game::UIPanelType;
using menus_test::MenuFixture;

class MenuFrameTest : public MenuFixture
{
protected:
    // The callback points at this test object, so it has to be removed before the object goes. The
    // flag skips this for tests that never listened.
    ~MenuFrameTest() override
    {
        if (listening)
            game::EventCenter::RemoveListener(game::EventTypeEnum::ShowPowerTips,
                                              game::CallBack<int>(this, &MenuFrameTest::OnPowerTip));
    }
    void ListenToPowerTips()
    {
        game::EventCenter::AddListener(game::EventTypeEnum::ShowPowerTips,
                                       game::CallBack<int>(this, &MenuFrameTest::OnPowerTip));
        listening = true;
    }
    void OnPowerTip(int power) { tips.push_back(power); }

    std::vector<int> tips;
    bool listening = false;
};

TEST_F(MenuFrameTest, AWonBattlesCardIsPaidOnEntryOverTheHomeTabAndOnlyOnce)
{
    Medium().RewardCardList = {Money(750)};
    // Card and flag are set before the entry, because the frame's first show acts on them.
    Medium().IsStageFinishedOpCard = true;
    const int money = Save().PlayerData.PlayerMoney;
    EnterMenu();
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 2u);  // over the home tab
    EXPECT_FALSE(Medium().IsStageFinishedOpCard);
    RunFor(4.0f);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money + 750);
    EXPECT_EQ(Frame()->text_Money->text, std::to_string(money + 750));
    EXPECT_FALSE(log.HasError("shows no burst"));  // the coins fly to the counter
    // A second entry finds the flag already cleared, so the same card is not paid again.
    Frame()->OnEnter();
    RunFor(4.0f);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money + 750);
    EXPECT_NE(TopPanel(), "UIGetRewardPanel");
}

TEST_F(MenuFrameTest, ACounterRedrawsOnlyWhatItIsTold)
{
    EnterMenu();
    Save().PlayerData.PlayerMoney = 11;
    Save().PlayerData.PlayerGold = 22;
    // The argument picks the counter: 1 redraws money, 2 gold and 0 both. The gold label therefore
    // keeps its old text until it is asked for.
    Frame()->FreshMoneyText(1);
    EXPECT_EQ(Frame()->text_Money->text, "11");
    EXPECT_NE(Frame()->text_Gold->text, "22");
    Frame()->FreshMoneyText(2);
    EXPECT_EQ(Frame()->text_Gold->text, "22");
    Save().PlayerData.PlayerMoney = 33;
    Save().PlayerData.PlayerGold = 44;
    Frame()->FreshMoneyText(0);
    EXPECT_EQ(Frame()->text_Money->text, "33");
    EXPECT_EQ(Frame()->text_Gold->text, "44");
}

TEST_F(MenuFrameTest, ThePowerTipShowsTheChangeOfStarsAfterTheFirstCount)
{
    // Zero stands for no count so far. The entry then stores 8, and the rank shown is 15000 - 8 =
    // 14992.
    Save().LastPower = 0;
    Save().RankBestLevel = 2;
    Save().RankBestPoint = 10;
    Save().totalRank = 15000;
    EnterMenu();
    // Added after the entry, so the list holds just the tips raised by the refreshes below.
    ListenToPowerTips();
    EXPECT_EQ(Save().LastPower, 8);
    EXPECT_EQ(Frame()->text_Rank->text, "14992");
    Save().RankBestPoint = 20;
    Frame()->FreshPlayerPower();
    // Nothing has changed since the call before, so this one must add no second tip.
    Frame()->FreshPlayerPower();
    EXPECT_EQ(tips, std::vector<int>{10});
}

TEST_F(MenuFrameTest, ATabReplacesThePreviousTabOnlyWhileItIsOnTop)
{
    EnterMenu();
    game::UIManager* manager = game::UIManager::Instance();
    ASSERT_EQ(manager->StackDepth(), 1u);
    Frame()->btn_Weapon->Press();
    EXPECT_EQ(TopPanel(), "UIWeaponStore");
    EXPECT_EQ(manager->StackDepth(), 1u);
    EXPECT_EQ(Frame()->NowSelectBtn.Get(), Frame()->btn_Weapon->GetSceneObject());
    // Pressing the tab that is already open must not stack it twice.
    Frame()->btn_Weapon->Press();
    EXPECT_EQ(manager->StackDepth(), 1u);
    Frame()->btn_Setting->Press();  // a dialog over the tab
    // With the dialog on top the weapon tab is not replaced, so the stack holds the weapon tab,
    // the dialog and the home tab.
    Frame()->btn_Stage->Press();
    EXPECT_EQ(manager->StackDepth(), 3u);
    EXPECT_EQ(Frame()->NowPanelType, UIPanelType::UIMainContentPanel);
    Frame()->OpenPanel(99);
    EXPECT_TRUE(log.HasError("no panel kind 99"));
}

TEST_F(MenuFrameTest, TheRatePromptPaysOnceAfterRatingAndLaterOnlyCloses)
{
    EnterMenu();
    game::UIManager* manager = game::UIManager::Instance();
    const int money = Save().PlayerData.PlayerMoney;
    Medium().isShowRatePanel = true;
    manager->PushPanel(UIPanelType::UIRatePanel);
    RunFrames(1);
    auto* rate = dynamic_cast<game::UIRatePanel*>(manager->GetUI(UIPanelType::UIRatePanel));
    // Declining closes the prompt but leaves IsShowRate at 0, so it does not count as rated.
    rate->btn_No->Press();
    EXPECT_EQ(Save().IsShowRate, 0);
    EXPECT_FALSE(Medium().isShowRatePanel);
    EXPECT_NE(TopPanel(), "UIRatePanel");
    manager->PushPanel(UIPanelType::UIRatePanel);
    // Yes swaps the question for the reward view; the 3000 and the saved mark are checked after
    // Get. The pointer from the first opening is used again, so this relies on the manager keeping
    // the same panel object.
    rate->btn_Yes->Press();
    EXPECT_FALSE(rate->RateObj->IsActiveSelf());
    EXPECT_TRUE(rate->Rewards->IsActiveSelf());
    rate->btn_Get->Press();
    EXPECT_EQ(Save().IsShowRate, 1);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money + 3000);
    EXPECT_NE(TopPanel(), "UIRatePanel");
}
}  // namespace
