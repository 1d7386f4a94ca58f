/*
 * Walks the sign-in panel through several calendar days by moving the fixture's clock, and checks
 * that a day's gun arrives only after its reward video pays out. Clicking a day merely requests a
 * video; the test then plays the part of the ad service by calling GetSignInReward, which grants
 * the gun and records the day. After each date change the panel is closed and opened again, so
 * that it works out afresh which day can be claimed. Tips are collected through an event listener,
 * so that refusals can be checked by their key.
 */
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/SignInItem.h"
#include "game/menus/progression/UISignInPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using engine::DateTime;
using game::SignInItem;
using game::UIPanelType;
using menus_test::MenuFixture;

TEST(SignInItemTest, OneDayComparesYearMonthAndDay)
{
    struct Case
    {
        DateTime a;
        DateTime b;
        bool same;
    };
    // One minute across New Year counts as two days, while nearly 24 hours inside one date count
    // as one. The last two cases share the day number but differ in month or year.
    const Case cases[] = {{DateTime(2026, 6, 1, 0, 0, 0), DateTime(2026, 6, 1, 23, 59, 59), true},
                          {DateTime(2026, 12, 31, 23, 59, 0), DateTime(2027, 1, 1, 0, 0, 0), false},
                          {DateTime(2026, 6, 1, 12, 0, 0), DateTime(2026, 7, 1, 12, 0, 0), false},
                          {DateTime(2026, 6, 1, 12, 0, 0), DateTime(2027, 6, 1, 12, 0, 0), false}};
    for (const Case& c : cases)
        EXPECT_EQ(SignInItem::IsOneDay(c.a, c.b), c.same) << c.a.ToString() << " / " << c.b.ToString();
}

class SignInTest : public MenuFixture
{
protected:
    SignInTest()
    {
        // One minute before midnight on 30 December, set before the menu opens, so that the later
        // steps cross both a day and a year boundary.
        clock.Set(DateTime(2026, 12, 30, 23, 59, 0));
        game::EventCenter::AddListener(game::EventTypeEnum::ShowTips,
                                       game::CallBack<std::string>(this, &SignInTest::OnTip));
        EnterMenu();
    }
    ~SignInTest() override
    {
        // Builds a second callback from the same object and method; removal relies on it matching
        // the one that was added.
        game::EventCenter::RemoveListener(game::EventTypeEnum::ShowTips,
                                          game::CallBack<std::string>(this, &SignInTest::OnTip));
    }
    void OnTip(std::string key) { tips.push_back(std::move(key)); }

    game::UISignInPanel* Open()
    {
        Frame()->OpenPanel(static_cast<int>(UIPanelType::UISignInPanel));
        RunFrames(2);
        return dynamic_cast<game::UISignInPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UISignInPanel));
    }
    void Close()
    {
        game::UIManager::Instance()->PopPanel("UISignInPanel");
        RunFrames(1);
    }
    // Which days show their claim button, and which show as claimed.
    std::string Look(game::UISignInPanel& panel)
    {
        // One character per day, in list order: C for claimable, x for claimed, - for neither. The
        // claim button is tested first, so it wins if both are active.
        std::string look;
        for (const auto& day : panel._rewardList)
            look += day->_getBtn->IsActiveSelf() ? 'C' : day->_select->IsActiveSelf() ? 'x' : '-';
        return look;
    }
    // Claims the day and watches the video to its end.
    void Claim(game::UISignInPanel& panel, int day)
    {
        // Cleared first, so that the 6 found after the click can only come from this click.
        Medium().WhitchAds = 0;
        panel._rewardList[day]->OnGetBtnClick();
        ASSERT_EQ(Medium().WhitchAds, 6);
        Medium().GetSignInReward();
        RunFor(1.1f);  // the video request's lock
        game::UIManager::Instance()->PopPanel("UIWeaponRewardPanel");
        RunFrames(1);
    }
    bool Owns(int gun) { return Save().SaveGunDataDic->contains(gun); }

    std::vector<std::string> tips;
};

TEST_F(SignInTest, OneDayAfterAnotherEachDayGrantsItsGunOnlyThroughTheVideo)
{
    game::UISignInPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Look(*panel), "C--");
    EXPECT_EQ(panel->_rewardList[0]->_thisNewGunData->ID, 33);

    panel->_rewardList[0]->OnGetBtnClick();
    EXPECT_EQ(Medium().WhitchAds, 6);
    EXPECT_EQ(Medium().WeaponStoreSelectGunData->ID, 33);
    EXPECT_EQ(Save().SignNum, 0);  // nothing is recorded before the video pays out
    EXPECT_FALSE(Owns(33));
    Medium().GetSignInReward();
    RunFrames(1);
    RunFor(1.1f);  // the video request's lock
    EXPECT_EQ(TopPanel(), "UIWeaponRewardPanel");
    EXPECT_TRUE(Owns(33));
    EXPECT_EQ(Save().SignNum, 1);
    game::UIManager::Instance()->PopPanel("UIWeaponRewardPanel");
    RunFrames(1);
    EXPECT_EQ(Look(*panel), "x--");

    // Later the same day: refused with the tip, no video.
    Medium().WhitchAds = 0;
    // The second day's button does nothing but raise the tip: WhitchAds stays at the 0 set above,
    // so no video was requested.
    panel->_rewardList[1]->OnGetBtnClick();
    EXPECT_EQ(tips.back(), "1162");
    EXPECT_EQ(Medium().WhitchAds, 0);

    // Past midnight the panel shown again offers day 2; 31 December and 1 January are two days.
    clock.Set(DateTime(2026, 12, 31, 0, 0, 0));
    Close();
    panel = Open();
    EXPECT_EQ(Look(*panel), "xC-");
    Claim(*panel, 1);
    clock.Set(DateTime(2027, 1, 1, 8, 0, 0));
    Close();
    panel = Open();
    EXPECT_EQ(Look(*panel), "xxC");
    Claim(*panel, 2);
    EXPECT_TRUE(Owns(35));
    EXPECT_TRUE(Owns(36));
    EXPECT_TRUE(Save().IsSignInAllDone);
    // Four days after the last claim, with every day taken, a new date brings no further claim.
    clock.Set(DateTime(2027, 1, 5, 8, 0, 0));
    Close();
    panel = Open();
    EXPECT_EQ(Look(*panel), "xxx");

    // A round trip through the serialized text shows that the count and the date both survive
    // saving. The date is that of the last claim, 1 January, not the clock's 5 January.
    const auto reread = game::IOHelper::DeserializeObject<game::SaveData>(game::IOHelper::SerializeObject(Save()));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->SignNum, 3);
    EXPECT_TRUE(SignInItem::IsOneDay(reread->SignDate, DateTime(2027, 1, 1, 0, 0, 0)));
}

TEST_F(SignInTest, AVideoThatNeverPaysOutLeavesTheDayClaimable)
{
    game::UISignInPanel* panel = Open();
    panel->_rewardList[0]->OnGetBtnClick();
    EXPECT_EQ(tips.back(), "1156");  // no video is ready
    // The third day is out of turn while the first is unclaimed.
    panel->_rewardList[2]->OnGetBtnClick();  // not the next day: nothing
    RunFor(2.0f);
    Close();
    panel = Open();
    // A request without a payout records nothing, so reopening the panel offers the same day
    // again.
    EXPECT_EQ(Save().SignNum, 0);
    EXPECT_EQ(Look(*panel), "C--");
}

}  // namespace
