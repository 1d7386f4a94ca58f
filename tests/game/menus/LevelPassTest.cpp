/*
 * Checks the level pass, a list of rows with a free and a premium reward for each player level.
 * Rewards are made once a level is unlocked and kept in the save at index level - 1; row views are
 * reused for other levels as the list scrolls, so claims must go by level and not by view. The
 * tests open the panel at a chosen level, click rows, and compare the views with the stored
 * rewards, claim flags and balances. Later steps cover rewards paid after a video, the purchase of
 * the premium track and a round trip through serialization.
 */
#include "engine/core/Random.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/LevelPassRules.h"
#include "game/menus/progression/LevelPermit.h"
#include "game/menus/progression/UILevelPermitPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using game::CardEnum;
using game::UIPanelType;
using menus_test::MenuFixture;

class LevelPassTest : public MenuFixture
{
protected:
    LevelPassTest()
    {
        // A fixed seed makes the random choice between gun and skill cards the same on each run,
        // which the counting test below relies on.
        engine::Random::InitState(7);
        EnterMenu();
    }

    // The level is written before the panel opens because it decides which rows are unlocked and
    // how many rewards are made. The frames run afterwards give the list time to create its rows.
    // The result is null if the panel is not there.
    game::UILevelPermitPanel* Open(int playerLevel)
    {
        Save().PlayerData.PlayerLevel = playerLevel;
        Frame()->OpenPanel(static_cast<int>(UIPanelType::UILevelPermitPanel));
        RunFrames(3);
        return dynamic_cast<game::UILevelPermitPanel*>(
            game::UIManager::Instance()->GetUI(UIPanelType::UILevelPermitPanel));
    }
    // Levels start at one and list indexes at zero. The result is null when the row has no view,
    // so scroll to it first.
    game::LevelPermit* Row(game::UILevelPermitPanel& panel, int level)
    {
        engine::RecyclingListItem* item = panel._rankReward_List->GetShownItemByItemIndex(level - 1);
        return item ? item->GetComponent<game::LevelPermit>() : nullptr;
    }
    // A null node counts as hidden.
    static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->IsActiveSelf(); }
    // A track that was never created counts as empty, so the size can be compared without checking
    // for the list first.
    std::size_t Stored(bool premium)
    {
        const auto& track = premium ? Save().HighLevelRewards : Save().FreeLevelRewards;
        return track ? track->size() : 0;
    }
};

TEST_F(LevelPassTest, EachRowsRewardFollowsItsLevel)
{
    struct Case
    {
        int level;
        CardEnum free;
        int freeAmount;  // money or gold bars; cards for gun and skill rewards; 0 for items
        CardEnum premium;
        int premiumAmount;
    };
    // The amounts grow with the level: free money is 100 times the level (300 at level 3), free
    // gold bars equal it (5 at level 5), and premium gold bars are five times the level (10 at
    // level 2).
    const Case cases[] = {
        {1, CardEnum::BULLION, 1, CardEnum::TATTO, 0},    {2, CardEnum::WEAPONEQUIP, 0, CardEnum::BULLION, 10},
        {3, CardEnum::MONEY, 300, CardEnum::EQUIP, 0},    {4, CardEnum::WEAPON, 20, CardEnum::MONEY, 2000},
        {5, CardEnum::BULLION, 5, CardEnum::WEAPON, 150}, {100, CardEnum::WEAPON, 500, CardEnum::WEAPON, 3000}};
    // The amount sits in a different field depending on the type: Money serves money and gold bars
    // alike, Count serves gun and skill cards, and the other types give 0.
    const auto amount = [](const game::RewardCardItem& card) {
        if (card.Type == CardEnum::MONEY || card.Type == CardEnum::BULLION) return card.Money;
        if (card.Type == CardEnum::WEAPON || card.Type == CardEnum::SKILL) return card.Count;
        return 0;
    };
    // Gun and skill cards are drawn at random for the same row, so they are folded into one kind
    // to keep the table exact.
    const auto kind = [](const game::RewardCardItem& card) {
        return card.Type == CardEnum::SKILL ? CardEnum::WEAPON : card.Type;  // a gun or skill card either way
    };
    for (const Case& c : cases) {
        const auto free = game::LevelPassRules::MakeReward(false, c.level);
        const auto premium = game::LevelPassRules::MakeReward(true, c.level);
        EXPECT_EQ(kind(*free), c.free) << c.level;
        EXPECT_EQ(amount(*free), c.freeAmount) << c.level;
        EXPECT_TRUE(game::LevelPassRules::HasContent(*free)) << c.level;
        EXPECT_EQ(kind(*premium), c.premium) << c.level;
        EXPECT_EQ(amount(*premium), c.premiumAmount) << c.level;
        EXPECT_TRUE(game::LevelPassRules::HasContent(*premium)) << c.level;
    }
}

TEST_F(LevelPassTest, APremiumTattooShowsOnItsSampleWhichAReusedOrLockedRowHides)
{
    // Level 3 unlocks rows 1 to 3; row 1's premium reward is the tattoo, and row 2 supplies a
    // different kind for the reuse below.
    game::UILevelPermitPanel* panel = Open(3);
    game::LevelPermit* row = Row(*panel, 1);
    ASSERT_TRUE(row && row->_tattoItem);
    const auto sampleShown = [&] { return row->_tattoItem->GetSceneObject()->IsActiveSelf(); };
    const int tattoo = (*Save().HighLevelRewards)[0]->TottaID;
    EXPECT_TRUE(sampleShown());
    // The sample takes the place of the ordinary reward image, so exactly one of the two may show.
    EXPECT_FALSE(row->_highReward->IsEnabled());
    EXPECT_EQ(row->_tattoItem->tattoName, "Tatto" + std::to_string(tattoo));
    EXPECT_EQ(row->_tattoID, tattoo);

    // Fresh takes a zero-based index and turns this same view into another row, as scrolling does.
    // The sample must go away for level 2 and return for level 1.
    row->Fresh(1);  // level 2: gold bars
    EXPECT_FALSE(sampleShown());
    row->Fresh(0);
    EXPECT_TRUE(sampleShown());
    row->Fresh(5);  // above the player's level
    EXPECT_FALSE(sampleShown());
    EXPECT_TRUE(row->_highReward->IsEnabled()) << "showing the lock";

    // An id of -1 asks for a tattoo picked at random; the sample's name must match the id the row
    // then keeps.
    row->InitTatto(CardEnum::TATTO, -1);
    EXPECT_TRUE(sampleShown());
    EXPECT_GE(row->_tattoID, 1) << "a random tattoo";
    EXPECT_EQ(row->_tattoItem->tattoName, "Tatto" + std::to_string(row->_tattoID));
}

TEST_F(LevelPassTest, GunOrSkillRewardsAreSkillsOnlyForPlayersWithSkills)
{
    int skills = 0;
    // About half of 200 draws should be skill cards; the limits of 60 and 140 leave a wide margin
    // around 100.
    for (int i = 0; i < 200; ++i)
        if (game::LevelPassRules::MakeReward(false, 4)->Type == CardEnum::SKILL) ++skills;
    EXPECT_GT(skills, 60);
    EXPECT_LT(skills, 140);
    // With no skill in the save there is nothing to give cards for, so a gun must come out of all
    // 200 draws.
    Save().SaveSkillDataDic->clear();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(game::LevelPassRules::MakeReward(true, 5)->Type, CardEnum::WEAPON);
}

TEST_F(LevelPassTest, RewardsAreMadeForUnlockedRowsOnlyAndAppendedInOrderLater)
{
    game::UILevelPermitPanel* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    // Both tracks are filled up to the player's level even though the premium one has not been
    // bought.
    EXPECT_EQ(Stored(false), 3u);
    EXPECT_EQ(Stored(true), 3u);
    game::LevelPermit* locked = Row(*panel, 4);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(Shown(locked->_freeButtonOpen));
    EXPECT_TRUE(Shown(locked->_freeButtonClose));
    EXPECT_EQ(locked->_freeReward->sprite, Medium().GetUISprite(game::SpriteAtlasEnum::OtherAtlas, "RewardLock"));
    EXPECT_EQ(Row(*panel, 1)->_freeCountText->text, "1");
    EXPECT_TRUE(Shown(Row(*panel, 1)->_adIcon));
    // Keeps the pointer itself, so the comparison further down shows that the old reward was left
    // in place and not replaced by an equal one.
    const auto first = (*Save().FreeLevelRewards)[0];

    // The level rises while the panel stays open. Bringing row 7 into view must add the four
    // missing rewards, levels 4 to 7, behind the three existing ones.
    Save().PlayerData.PlayerLevel = 7;
    panel->_rankReward_List->MovePanelToItemIndex(6);
    RunFrames(2);
    ASSERT_NE(Row(*panel, 7), nullptr);
    ASSERT_EQ(Stored(false), 7u);
    const auto& free = *Save().FreeLevelRewards;
    EXPECT_EQ(free[0], first);
    EXPECT_EQ(free[3]->Count, 20);   // level 4: a gun or skill card
    EXPECT_EQ(free[4]->Money, 5);    // level 5: gold bars
    EXPECT_EQ(free[6]->Money, 700);  // level 7: money
    // Level 7 premium: 5 * 7 = 35 gold bars.
    EXPECT_EQ((*Save().HighLevelRewards)[6]->Money, 35);
}

TEST_F(LevelPassTest, AStoredRewardThatLostItsContentIsMadeAgain)
{
    Save().FreeLevelRewards.emplace();
    for (int level = 1; level <= 3; ++level) {
        auto emptied = std::make_shared<game::RewardCardItem>();
        // Money of amount 0 is a reward without content; the second entry is set to null below, so
        // both forms of loss are covered.
        emptied->Init(CardEnum::MONEY, 0, true);
        Save().FreeLevelRewards->push_back(emptied);
    }
    (*Save().FreeLevelRewards)[1] = nullptr;
    Open(3);
    const auto& free = *Save().FreeLevelRewards;
    // Replacement happens in place: still three entries, each holding what its level gives.
    // Appending instead would shift the rewards to the wrong levels.
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free[0]->Type, CardEnum::BULLION);
    EXPECT_EQ(free[0]->Money, 1);
    ASSERT_NE(free[1], nullptr);
    EXPECT_EQ(free[1]->Type, CardEnum::WEAPONEQUIP);
    EXPECT_EQ(free[2]->Money, 300);
}

TEST_F(LevelPassTest, FreeRewardsPayOnceMoneyAtOnceGoldBarsAfterTheVideo)
{
    game::UILevelPermitPanel* panel = Open(3);
    const int money = Save().PlayerData.PlayerMoney;
    // Row 3 gives money, which is paid on the click. The second click finds the claim flag set, so
    // the balance grows by 300 and not 600.
    Row(*panel, 3)->FreeButtonClick();
    Row(*panel, 3)->FreeButtonClick();
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money + 300);
    EXPECT_TRUE((*Save().IsGetFreeReward)[2]);
    EXPECT_TRUE(Shown(Row(*panel, 3)->_freeButtonClose));

    const int gold = Save().PlayerData.PlayerGold;
    // Row 1 gives a gold bar and sits behind a video. The click only marks which video is pending;
    // claim flag and gold change together once PermitVideoReward runs.
    Row(*panel, 1)->FreeButtonClick();
    EXPECT_EQ(Medium().WhitchAds, 2);
    EXPECT_FALSE((*Save().IsGetFreeReward)[0]);  // the video has not paid out yet
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold);
    Medium().PermitVideoReward();
    EXPECT_TRUE((*Save().IsGetFreeReward)[0]);
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold + 1);

    // Closed and opened again, both rows stay claimed.
    panel->ClosePanel();
    RunFrames(2);
    // Opening again builds the rows from the save, so the claims have to be read from there and
    // not from the old views.
    panel = Open(3);
    EXPECT_TRUE(Shown(Row(*panel, 1)->_freeButtonClose));
    EXPECT_TRUE(Shown(Row(*panel, 3)->_freeButtonClose));
    EXPECT_FALSE(Shown(Row(*panel, 3)->_freeButtonOpen));
}

TEST_F(LevelPassTest, ARowViewReusedWhileItsVideoPlaysIsLeftAloneWhenTheVideoPaysOut)
{
    game::UILevelPermitPanel* panel = Open(5);
    game::LevelPermit* view = Row(*panel, 1);
    // Leaves row 1's video pending while the view that was clicked is about to be given another
    // level.
    view->FreeButtonClick();
    ASSERT_EQ(Medium().WhitchAds, 2);
    view->Fresh(4);  // scrolled: the view now shows level 5
    ASSERT_TRUE(Shown(view->_freeButtonOpen));
    // The payout has to go to the row that started the video, index 0. Using the view's present
    // row would claim level 5, index 4, and close its button.
    Medium().PermitVideoReward();
    EXPECT_TRUE((*Save().IsGetFreeReward)[0]);
    EXPECT_TRUE(Shown(view->_freeButtonOpen));
    EXPECT_FALSE((*Save().IsGetFreeReward)[4]);
}

TEST_F(LevelPassTest, ThePremiumTrackOpensOnceAndItsItemRewardsReachTheSave)
{
    game::UILevelPermitPanel* panel = Open(3);
    const int gold = Save().PlayerData.PlayerGold;
    // Clicks a row that is unlocked by level while the premium track is still closed.
    Row(*panel, 2)->HighButtonClick();
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold);  // locked: nothing happens
    EXPECT_FALSE(Shown(Row(*panel, 2)->_highButtonOpen));
    EXPECT_TRUE(Shown(panel->_buyButtonOpen->GetSceneObject()));

    // Reports the purchase as successful. Premium rows need both the bought track and the level,
    // so row 2 opens and row 4 stays shut.
    game::EventCenter::Broadcast(game::EventTypeEnum::PermitBuySuccessCallBack);
    EXPECT_TRUE(Save().Senior);
    EXPECT_TRUE(Shown(Row(*panel, 2)->_highButtonOpen));
    EXPECT_FALSE(Shown(Row(*panel, 4)->_highButtonOpen));  // still locked by level
    EXPECT_FALSE(Shown(panel->_buyButtonOpen->GetSceneObject()));
    EXPECT_TRUE(Shown(panel->_seniorOpen));
    // A repeated success event must leave the track open and not toggle it.
    game::EventCenter::Broadcast(game::EventTypeEnum::PermitBuySuccessCallBack);
    EXPECT_TRUE(Save().Senior);

    Row(*panel, 2)->HighButtonClick();
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold + 10);
    // The id is noted before the claim, to be looked up among the owned tattoos afterwards.
    const int tattoo = (*Save().HighLevelRewards)[0]->TottaID;
    ASSERT_GT(tattoo, 0);
    Row(*panel, 1)->HighButtonClick();
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    EXPECT_TRUE((*Save().IsGetHighReward)[0]);
    // The tattoo is looked for only after the reward panel has had five seconds to run.
    RunFor(5.0f);
    const auto& tattoos = *Save().SaveTattoDataList;
    EXPECT_NE(std::find(tattoos.begin(), tattoos.end(), tattoo), tattoos.end());

    // The claims and the stored rewards survive a restart.
    const auto reread = game::IOHelper::DeserializeObject<game::SaveData>(game::IOHelper::SerializeObject(Save()));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->Senior);
    EXPECT_TRUE((*reread->IsGetHighReward)[0]);
    EXPECT_TRUE((*reread->IsGetHighReward)[1]);
    // Row 3 was never clicked; its false flag shows that single claims are restored and not the
    // whole track.
    EXPECT_FALSE((*reread->IsGetHighReward)[2]);
    EXPECT_EQ((*reread->HighLevelRewards)[0]->TottaID, tattoo);
}

}  // namespace
