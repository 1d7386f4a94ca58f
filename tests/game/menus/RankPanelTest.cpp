/*
 * Tests the leaderboard: the arithmetic behind its rows, the player's statistics, and the panel
 * that shows both. The first two tests call the rules directly. The panel tests write a star
 * total, the last seen power and the old place into the save, open the panel, and let time run to
 * watch the player's own row count to the new place while the list scrolls there.
 */
#include "engine/ui/RecyclingListItem.h"
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/PlayerPropValue.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RankMatchInfor.h"
#include "game/menus/progression/RankRules.h"
#include "game/menus/progression/UIRankPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using game::RankItem;
using game::UIRankPanel;
using menus_test::MenuFixture;

TEST(LeaderboardRulesTest, RowPowerGrowsLinearlyAndSevenPowerMakeARankIcon)
{
    EXPECT_EQ(game::RankRules::RowPower(0, 150000), 0);
    EXPECT_EQ(game::RankRules::RowPower(150000, 150000), 15000);
    EXPECT_EQ(game::RankRules::RowPower(70, 15000), 70);
    EXPECT_EQ(game::RankRules::RowPower(5, 20000), 4);  // 3.75 to the nearest
    EXPECT_EQ(game::RankRules::RowPower(5, 0), 0);
    for (const auto& [power, icon] :
         {std::pair{0, 1}, {70, 11}, {209, 30}, {210, 31}, {216, 31}, {217, 31}, {9000, 31}})
        EXPECT_EQ(game::RankRules::RankIconOfPower(power), icon) << power;
}

// The kill share fits kills / (60 * level): 30 kills are 50% at level 1 and 25% at level 2. Level
// 0 gives the same 50% as level 1, so a save without a level does not divide by zero.
TEST(RankStatisticsTest, SharesAreMeasuredByLevelAndALevelBelowOneCountsAsOne)
{
    game::SaveData save;
    save.PlayerData.PlayerLevel = 1;
    save.KillCount = 30;
    save.DeathCount = 5;
    save.HeadShotCount = 1;
    game::PlayerPropValue player{200.0f, 20.0f, 5.0f, 25.0f};
    game::GunPropValue gun;
    gun.firepower = 40.0f;
    gun.ammunition = 30;
    gun.criticalStrike = 5.0f;
    gun.accuracy = 15.0f;
    auto figures = game::RankMatchInfor::Compute(save, player, gun);
    EXPECT_EQ(game::RankMatchInfor::Percent(figures[0]), "50%");
    EXPECT_EQ(game::RankMatchInfor::Percent(figures[1]), "25%");
    EXPECT_EQ(game::RankMatchInfor::Percent(figures[2]), "10%");
    EXPECT_EQ(game::RankMatchInfor::Percent(figures[3]), "30%");
    EXPECT_EQ(game::RankMatchInfor::Percent(figures[4]), "50%");
    save.PlayerData.PlayerLevel = 0;
    EXPECT_EQ(game::RankMatchInfor::Percent(game::RankMatchInfor::Compute(save, player, gun)[0]), "50%");
    save.PlayerData.PlayerLevel = 2;
    EXPECT_EQ(game::RankMatchInfor::Percent(game::RankMatchInfor::Compute(save, player, gun)[0]), "25%");
}

// A board of 15000 places: row i has power i.
class RankPanelTest : public MenuFixture
{
protected:
    static constexpr int Total = 15000;

    // Writes the save after entering the menu and before the push, so the panel opens on these
    // values. With best points at 0 the star total is 7 * (bestLevel - 1): level 1 gives 0 stars,
    // level 11 gives 70. lastPower is the total seen last time, and its difference from the new
    // one decides the arrow and the scrolling.
    UIRankPanel* Open(int bestLevel, int lastPower, int nowRank)
    {
        EnterMenu();
        Save().totalRank = Total;
        Save().RankBestLevel = bestLevel;
        Save().RankBestPoint = 0;
        Save().RankLevel = bestLevel;
        Save().LastRankPower = lastPower;
        Save().PlayerData.NowRank = nowRank;
        game::UIManager::Instance()->PushPanel(game::UIPanelType::UIRankPanel);
        RunFrames(2);
        return dynamic_cast<UIRankPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIRankPanel));
    }
    // Gives null for a row that is scrolled out of view, because the list only has items for the
    // rows it shows.
    static RankItem* Row(UIRankPanel* panel, int index)
    {
        engine::RecyclingListItem* row = panel->rankListView->GetShownItemByItemIndex(index);
        return row ? row->GetComponent<RankItem>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::Image>& part) { return part->GetSceneObject()->IsActiveSelf(); }
    // The shown indexes are searched for the smallest, so nothing depends on their order; -1 means
    // that no row is shown.
    static int FirstShown(UIRankPanel* panel)
    {
        const auto shown = panel->rankListView->GetShownItemIndexes();
        return shown.empty() ? -1 : *std::min_element(shown.begin(), shown.end());
    }
};

TEST_F(RankPanelTest, ANewSaveShowsNoMoveAndTheListStartsAtItsFirstRow)
{
    UIRankPanel* panel = Open(1, 0, 14321);
    ASSERT_NE(panel, nullptr);
    RankItem& mine = *panel->MyRank.Get();
    EXPECT_EQ(mine.text_Rank->text, "14321");
    EXPECT_EQ(mine.text_Power->text, "00");
    EXPECT_FALSE(Shown(mine.image_Up));
    EXPECT_FALSE(Shown(mine.image_Down));
    EXPECT_FALSE(mine.text_AddRank->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(FirstShown(panel), 0);
    ASSERT_NE(Row(panel, 0), nullptr);
    EXPECT_EQ(Row(panel, 0)->text_Rank->text, "15000");
    RunFor(3.0f);
    // With no change in power the stored place is left alone, even though 0 stars on this board
    // would work out at 15000.
    EXPECT_EQ(Save().PlayerData.NowRank, 14321);
    EXPECT_EQ(Save().LastRankPower, 0);
}

// Seventy stars: place 14930, counted to from the old place while the list runs to five rows before it.
TEST_F(RankPanelTest, ARisenStarTotalCountsThePlaceUpAndRunsTheListToIt)
{
    UIRankPanel* panel = Open(11, 0, 15000);
    RankItem& mine = *panel->MyRank.Get();
    EXPECT_TRUE(Shown(mine.image_Up));
    EXPECT_FALSE(Shown(mine.image_Down));
    EXPECT_EQ(mine.text_AddRank->text, "+70");
    EXPECT_EQ(mine.text_Power->text, "700");
    // The list starts 50 rows short of its goal: it ends with row 65 on top, five before the
    // player's row 70, and so begins at 15.
    EXPECT_NEAR(FirstShown(panel), 70 - 55, 1);
    RunFor(0.75f);
    ASSERT_NE(panel->MyRank.Get(), nullptr);
    EXPECT_NE(mine.text_Rank->text, "15000");
    EXPECT_EQ(Save().PlayerData.NowRank, 15000);  // stored when the count ends
    RunFor(3.0f);
    EXPECT_EQ(mine.text_Rank->text, "14930");
    EXPECT_EQ(Save().PlayerData.NowRank, 14930);
    EXPECT_EQ(Save().LastRankPower, 70);
    EXPECT_FALSE(panel->rankListView->IsSnapping());
    EXPECT_EQ(FirstShown(panel), 65);
    RankItem* row = Row(panel, 70);
    ASSERT_NE(row, nullptr);
    // Row i shows place 15000 - i, so row 70 carries the same place and power as the player's own
    // row.
    EXPECT_EQ(row->text_Rank->text, "14930");
    EXPECT_EQ(row->text_Power->text, "700");
}

TEST_F(RankPanelTest, AFallenStarTotalShowsTheDownArrowAndThePlacesLost)
{
    UIRankPanel* panel = Open(11, 100, 14900);
    RankItem& mine = *panel->MyRank.Get();
    EXPECT_FALSE(Shown(mine.image_Up));
    EXPECT_TRUE(Shown(mine.image_Down));
    // The new total of 70 less the last seen 100 gives -30. The list now comes from the other
    // side, 50 rows past its goal of 65.
    EXPECT_EQ(mine.text_AddRank->text, "-30");
    EXPECT_NEAR(FirstShown(panel), 70 + 45, 1);  // a sliver of the row above may show
    RunFor(3.0f);
    EXPECT_EQ(Save().PlayerData.NowRank, 14930);
    EXPECT_EQ(FirstShown(panel), 65);
}

TEST_F(RankPanelTest, TheStatisticsPageDrawsTheClampedSharesOnBothPolygons)
{
    // The figures go into the save before Open, which pushes the panel and leaves these two fields
    // as they are.
    Save().KillCount = 30;
    Save().PlayerData.PlayerLevel = 1;
    UIRankPanel* panel = Open(1, 0, 15000);
    auto* page = panel->GetComponentInChildren<game::RankMatchInfor>();
    ASSERT_NE(page, nullptr);
    RunFrames(3);
    EXPECT_EQ(page->_killCount->text, "50%");
    for (game::SetTexture* polygon : {page->_setTextureOne.Get(), page->_setTextureTwo.Get()}) {
        ASSERT_GE(polygon->VerticesDistances.size(), 5u);
        EXPECT_FLOAT_EQ(polygon->VerticesDistances[0], 0.5f);
        EXPECT_FLOAT_EQ(polygon->VerticesDistances[1], 0.1f);  // no deaths: the smallest corner
        EXPECT_TRUE(polygon->IsActiveAndEnabled());
    }
}

}  // namespace
