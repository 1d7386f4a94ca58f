/*
 * Runs the chicken panel in the menu scene: handing the collected equipment over in batches, the
 * free first collection against the later ones, and the matchmaking count that leads to the
 * battle. Tests fill the save's bag where they need one, act through CollectClick or StartClick
 * and let game time run. Batches are seen through Medium's isOpenRewardPanel flag and
 * RewardCardList, scene changes through the active build index.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FightTipsPanel.h"
#include "game/battle/GameManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIChickenPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
using game::UIChickenPanel;
using menus_test::MenuFixture;

class ChickenPanelTest : public MenuFixture
{
protected:
    // A bag of `cards` helmets, told apart by their level.
    void FillBag(int cards)
    {
        // Replaces any earlier bag, so the cards added below are its whole content.
        Save().CollectEquipList.emplace();
        for (int i = 0; i < cards; ++i) {
            auto equip = std::make_shared<game::EquipData>();
            equip->Name = "Helmet1";
            equip->Star = 1;
            equip->Level = i;
            auto card = std::make_shared<game::RewardCardItem>();
            card->Init(game::CardEnum::EQUIP, equip);
            Save().CollectEquipList->push_back(card);
        }
    }
    UIChickenPanel* Open()
    {
        EnterMenu();
        Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIChickenPanel));
        RunFrames(2);
        return dynamic_cast<UIChickenPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIChickenPanel));
    }
    int BagSize() { return Save().CollectEquipList ? int(Save().CollectEquipList->size()) : 0; }
    int ShownSlots(UIChickenPanel* panel)
    {
        int shown = 0;
        for (const auto& slot : panel->_equipList)
            shown += slot->Showing() ? 1 : 0;
        return shown;
    }
    // Runs until the reward panel shows a batch; returns its size (0 when none comes).
    int NextBatch()
    {
        if (!RunUntil([&] { return Medium().isOpenRewardPanel; }, 300, 0.05f)) return 0;
        // The size is read while the panel is open, and the wait for its closing comes before the
        // return, so the next call cannot count the same batch twice.
        const int cards = int(Medium().RewardCardList.size());
        EXPECT_TRUE(RunUntil([&] { return !Medium().isOpenRewardPanel; }, 1200, 0.05f));
        return cards;
    }
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
};

struct BagCase
{
    int cards;
    std::vector<int> batches;
};

class ChickenHandOverTest : public ChickenPanelTest, public testing::WithParamInterface<BagCase>
{};

TEST_P(ChickenHandOverTest, TheFreeCollectionHandsTheBagOverInBatchesOfTen)
{
    FillBag(GetParam().cards);
    Medium().isFirstCollectChickenEquip = true;
    UIChickenPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // At most ten slots are filled, so a bag of 12 shows 10 at first.
    EXPECT_EQ(ShownSlots(panel), std::min(GetParam().cards, 10));
    panel->CollectClick();
    std::vector<int> batches;
    // Ends at the first call that sees no reward panel: 12 cards give 10, 2 and then 0, which is
    // not recorded.
    for (int cards = NextBatch(); cards > 0; cards = NextBatch())
        batches.push_back(cards);
    EXPECT_EQ(batches, GetParam().batches);
    EXPECT_EQ(BagSize(), 0);
    EXPECT_EQ(ShownSlots(panel), 0);
    const auto& space = Save().PlayerData.PlayerSpaceEquipList;
    // A lower bound, since the list may also hold equipment that did not come from the bag.
    EXPECT_GE(space ? int(space->size()) : 0, GetParam().cards);  // every card credited
}

INSTANTIATE_TEST_SUITE_P(Bags, ChickenHandOverTest,
                         testing::Values(BagCase{0, {}}, BagCase{10, {10}}, BagCase{12, {10, 2}},
                                         BagCase{20, {10, 10}}));

TEST_F(ChickenPanelTest, OnlyTheFirstCollectionOfTheRunIsFreeTheNextAsksForAVideo)
{
    FillBag(3);
    Medium().isFirstCollectChickenEquip = true;
    UIChickenPanel* panel = Open();
    EXPECT_FALSE(panel->_adIcon->IsActiveSelf());
    clock.Advance(engine::TimeSpan(1, 0, 0, 0));  // even on a later day
    panel->CollectClick();
    EXPECT_EQ(Save().CollectDateTime, clock.Now());
    EXPECT_FALSE(Medium().isFirstCollectChickenEquip);
    EXPECT_TRUE(panel->_adIcon->IsActiveSelf());
    EXPECT_EQ(NextBatch(), 3);

    FillBag(2);
    // Cleared first, so that the 3 found after the click must come from the click.
    Medium().WhitchAds = 0;
    panel->CollectClick();
    EXPECT_EQ(Medium().WhitchAds, 3);
    RunFor(1.0f);
    EXPECT_EQ(BagSize(), 2);  // nothing until the video pays
    // Stands in for a video watched to its end; the hand-over waits for this event.
    game::EventCenter::Broadcast<>(game::EventTypeEnum::CollectChickenEquip);
    EXPECT_EQ(NextBatch(), 2);
}

// The counter is full after five seconds, as the match-start panel shows its countdown; the royale then loads.
TEST_F(ChickenPanelTest, TheMatchmakingCountsToAHundredAndTheBattleRoyaleLoads)
{
    UIChickenPanel* panel = Open();
    panel->StartClick();
    EXPECT_TRUE(game::GameManager::Instance()->IsChickenMode);
    RunFor(0.1f, 0.05f);
    EXPECT_TRUE(panel->Matching());
    RunFor(2.95f, 0.05f);
    // 3.05 s have run by now, 61% of the five seconds, yet 80 is expected: the count does not rise
    // evenly.
    EXPECT_EQ(panel->text_PlayerMatch->text, "[80/100]");
    RunFor(1.9f, 0.05f);
    // 4.95 s have run, just short of the full count, so the menu scene must still be active.
    EXPECT_EQ(ActiveIndex(), 2);
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() == 15; }, 300, 0.05f));
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::CHICKEN_MODE));
}

TEST_F(ChickenPanelTest, StartDuringMatchingCancelsItAndNoBattleLoads)
{
    UIChickenPanel* panel = Open();
    panel->StartClick();
    RunFor(2.0f, 0.05f);
    panel->StartClick();
    EXPECT_FALSE(panel->Matching());
    EXPECT_FALSE(game::GameManager::Instance()->IsChickenMode);
    EXPECT_EQ(panel->text_PlayerMatch->text, "[0/100]");
    // Longer than a whole five-second count, so a count still running unseen would have loaded the
    // battle by the end.
    RunFor(6.0f, 0.05f);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(panel->text_PlayerMatch->text, "[0/100]");
}

// The match-start panel's buttons show with its countdown: yes buys no team match, no calls the royale off.
TEST_F(ChickenPanelTest, TheMatchStartPanelsNoCallsTheRoyaleOffAndItsYesBuysNothing)
{
    UIChickenPanel* panel = Open();
    const int money = Save().PlayerData.PlayerMoney;
    panel->StartClick();
    // Stops just before the five seconds are up, while the match-start panel is there and the
    // battle has not begun to load.
    RunFor(4.9f, 0.05f);
    auto* tips = engine::FindObjectOfType<game::FightTipsPanel>();
    ASSERT_NE(tips, nullptr);
    // Yes goes first, so that a fee taken by it would show in the money compared below, and no
    // must still be able to cancel afterwards.
    tips->_yesBtn->onClick.Invoke();
    tips->_noBtn->onClick.Invoke();
    RunFor(3.0f, 0.05f);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money);
    EXPECT_FALSE(game::GameManager::Instance()->IsChickenMode);
}

}  // namespace
