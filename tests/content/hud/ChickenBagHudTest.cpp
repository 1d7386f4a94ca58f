/*
 * Checks the battle royale's bag on the battle screen: the tips for pickups underfoot, the slots,
 * and the list of bonuses the cards give. A test puts cards into the saved list, enters a battle,
 * and plays the part of the player by broadcasting the events for stepping onto a pickup or off
 * it. Collecting and dropping change the saved list, which is then compared with the slots, the
 * bonus rows and the player's values. Enter must be called first, because it fills the bag and
 * finds the views and pickups the other helpers use.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/battle/royale/ChickenBag.h"
#include "game/battle/royale/EquipCollectItem.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/hud/royale/BagEquipItem.h"
#include "game/hud/royale/ChickenPropManager.h"
#include "game/hud/royale/CollectEquipUIMng.h"
#include "game/hud/royale/EquipTips.h"
#include "tests/content/hud/HudBattleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using game::BagEquipItem;
using game::CollectEquipUIMng;
using game::EquipCollectItem;
using game::GameEnum;
using game::RewardCardItem;

namespace {

// Builds a card around new equipment data. Only type, defence and name are set, so defence is the
// one bonus the tests bring in themselves.
std::shared_ptr<RewardCardItem> Helmet(float defence, const std::string& name = "Helmet1")
{
    auto data = std::make_shared<game::EquipData>();
    data->EquipEnum = game::EquipEnum::Helmet;
    data->Defence = defence;
    data->Name = name;
    auto card = std::make_shared<RewardCardItem>();
    card->Init(game::CardEnum::EQUIP, data);
    return card;
}

class ChickenBagHud : public hud_test::HudBattleFixture
{
protected:
    void Enter(GameEnum mode, std::vector<std::shared_ptr<RewardCardItem>> bag = {})
    {
        // Stored before the battle is entered, so that the bag is in place when the screen starts.
        // Without an argument the list becomes empty, which also clears cards left by an earlier
        // test.
        game::SaveData::Instance().CollectEquipList = std::move(bag);
        // The battle royale is entered at level 15. The only other mode used here is the team
        // match, which gets 5.
        HudBattleFixture::Enter({mode, false, mode == GameEnum::CHICKEN_MODE ? 15 : 5, 1});
        bagView = Controller().BattleHUD->GetComponentInChildren<CollectEquipUIMng>(true);
        props = Controller().BattleHUD->GetComponentInChildren<game::ChickenPropManager>(true);
        pickups = engine::FindObjectsOfType<EquipCollectItem>();
    }
    static std::vector<std::shared_ptr<RewardCardItem>>& Bag() { return *game::SaveData::Instance().CollectEquipList; }
    // Sends the event itself instead of moving the player onto the pickup.
    void Stand(EquipCollectItem* pickup)
    {
        game::EventCenter::Broadcast<EquipCollectItem*>(game::EventTypeEnum::ShowChickenEquipCardTip, pickup);
    }
    void Leave(EquipCollectItem* pickup)
    {
        game::EventCenter::Broadcast<EquipCollectItem*>(game::EventTypeEnum::HideChickenEquipCardTip, pickup);
    }
    BagEquipItem& Slot(int i) { return *bagView->_collectEquipItemList[std::size_t(i)]; }
    // The slots' cards by their item name, "-" for an empty slot, up to the first `count`.
    std::string Slots(int count)
    {
        // Each entry ends in a space, so four slots holding A, B and C read "A B C - ".
        std::string shown;
        for (int i = 0; i < count; ++i)
            shown += Slot(i).IsFilled() ? Slot(i)._thisRewardCard->EquipData->Name + " " : std::string("- ");
        return shown;
    }
    // Gives the active rows as object name and value text, such as "defense +12". A shown row
    // needs a child named "Value" that carries a Text.
    std::vector<std::string> ShownRows() const
    {
        std::vector<std::string> rows;
        for (const auto& row : props->_propList)
            if (row && row->IsActiveSelf())
                rows.push_back(
                    row->GetName() + " " +
                    row->GetTransform()->Find("Value")->GetSceneObject()->GetComponent<engine::Text>()->text);
        return rows;
    }

    // These stay null until Enter has looked them up.
    CollectEquipUIMng* bagView = nullptr;
    game::ChickenPropManager* props = nullptr;
    std::vector<EquipCollectItem*> pickups;
};

TEST_F(ChickenBagHud, TwoPickupsUnderfootShowTwoTipsAndTheBagClosesWithTheLast)
{
    Enter(GameEnum::CHICKEN_MODE);
    ASSERT_GE(pickups.size(), 2u);
    Stand(pickups[0]);
    Stand(pickups[1]);
    EXPECT_EQ(bagView->_showTipsRewardList.size(), 2u);
    EXPECT_TRUE(bagView->_equipTipsScroll->IsActiveSelf());
    EXPECT_TRUE(bagView->_equipBagScroll->IsActiveSelf());
    Leave(pickups[0]);
    ASSERT_EQ(bagView->_showTipsRewardList.size(), 1u);
    // The tip that remains must belong to the second pickup, which shows that tips are removed by
    // pickup and not by position.
    EXPECT_EQ(bagView->_showTipsRewardList[0]->_thisEquipCollectItem.Get(), pickups[1]);
    Leave(pickups[0]);  // no tip of it left: ignored
    EXPECT_EQ(bagView->_showTipsRewardList.size(), 1u);
    Leave(pickups[1]);
    EXPECT_TRUE(bagView->_showTipsRewardList.empty());
    EXPECT_FALSE(bagView->_equipTipsScroll->IsActiveSelf());
    EXPECT_FALSE(bagView->_equipBagScroll->IsActiveSelf());
}

TEST_F(ChickenBagHud, TappingATipTakesThePickupIntoTheBagAndItsBonusOntoTheList)
{
    Enter(GameEnum::CHICKEN_MODE);
    EXPECT_TRUE(ShownRows().empty());
    EquipCollectItem* pickup = pickups[0];
    // Swaps in a known card before the tip is made, so that its name and bonus can be expected
    // exactly.
    pickup->_thisCard = Helmet(40.0f);
    Stand(pickup);
    game::EquipTips& tip = *bagView->_showTipsRewardList[0];
    EXPECT_EQ(tip.text_Name->text, "Helmet1");
    EXPECT_EQ(tip.text_Prop->text, "DE+40");
    tip.CollectItem();
    ASSERT_EQ(Bag().size(), 1u);
    EXPECT_FALSE(pickup->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(bagView->_showTipsRewardList.empty());
    // The tip shows the card's own 40, while the list shows what reaches the player: 12, or 40
    // times 0.3.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"defense +12"}));
    EXPECT_FLOAT_EQ(Data().GetChickenAddPlayerPropValue().defence, 12.0f);
}

TEST_F(ChickenBagHud, AFullBagRefusesWithANoticeForTwoSecondsUntilACardIsDropped)
{
    // One card short of the 20 that fill the bag, so the first pickup still fits and the second
    // does not.
    std::vector<std::shared_ptr<RewardCardItem>> nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen.push_back(Helmet(1.0f, "Helmet" + std::to_string(i)));
    Enter(GameEnum::CHICKEN_MODE, nineteen);
    Stand(pickups[0]);
    Stand(pickups[1]);
    bagView->_showTipsRewardList[0]->CollectItem();
    EXPECT_EQ(Bag().size(), 20u);
    // Once the first tip is gone, the second pickup's tip is at index 0. The reference is used
    // again at the end, which relies on the refused tip staying in the list.
    game::EquipTips& refused = *bagView->_showTipsRewardList[0];
    refused.CollectItem();
    EXPECT_EQ(Bag().size(), 20u);
    EXPECT_TRUE(pickups[1]->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(bagView->_showTipsRewardList.size(), 1u) << "the refused tip stays";
    EXPECT_TRUE(bagView->_tipsNotEnough->IsActiveSelf());
    // Together with the 0.2 s that follow, this puts one check on each side of the notice's two
    // seconds.
    RunFor(1.9f);
    EXPECT_TRUE(bagView->_tipsNotEnough->IsActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(bagView->_tipsNotEnough->IsActiveSelf());
    bagView->DeleteEquip();  // the newest card is selected
    EXPECT_EQ(Bag().size(), 19u);
    // The same tip works now: dropping a card made room, and the count goes from 19 back to 20.
    refused.CollectItem();
    EXPECT_EQ(Bag().size(), 20u);
}

TEST_F(ChickenBagHud, ADroppedCardLeavesAGapUntilTheBagIsRedrawn)
{
    Enter(GameEnum::CHICKEN_MODE, {Helmet(10.0f, "A"), Helmet(10.0f, "B"), Helmet(10.0f, "C")});
    EXPECT_EQ(Slots(4), "A B C - ");
    bagView->ShowOrHideBag();
    EXPECT_EQ(bagView->_selectBagEquipItem.Get(), &Slot(2)) << "opening selects the newest card";
    Slot(1).ThisClick();
    bagView->DeleteEquip();
    // Dropping B empties its slot in place; C does not move up.
    EXPECT_EQ(Slots(4), "A - C - ");
    bagView->DeleteEquip();  // the emptied slot's card is gone already
    EXPECT_EQ(Bag().size(), 2u);
    Slot(3).ThisClick();  // an empty slot takes no selection
    // The selection is still on the slot B was dropped from.
    EXPECT_EQ(bagView->_selectBagEquipItem.Get(), &Slot(1));
    // Redrawing fills the slots from the front again, which closes the gap.
    bagView->FreshBagShow();
    EXPECT_EQ(Slots(4), "A C - - ");
    // A and C remain with 10 defence each, and 0.3 of 20 is 6.
    EXPECT_FLOAT_EQ(Data().GetChickenAddPlayerPropValue().defence, 6.0f);
}

TEST_F(ChickenBagHud, TheBagsBonusesApplyFromTheStartOfTheBattle)
{
    Enter(GameEnum::CHICKEN_MODE, {Helmet(40.0f), Helmet(10.0f)});
    // Both helmets share one row: 40 and 10 make 50, of which 0.3 is 15.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"defense +15"}));
    // Taking the bag's share off the player's defence must leave the value the player has without
    // the bag, so the bonus is added exactly once.
    EXPECT_FLOAT_EQ(Data().GetPlayerPropValue().defence - Data().GetChickenAddPlayerPropValue().defence,
                    game::MediumManager::Instance()->GetPlayerFinalPropValue().defence);
}

TEST_F(ChickenBagHud, OutsideTheBattleRoyaleNeitherTheBagNorTheBonusListShows)
{
    // The bag holds a helmet, so an empty bag cannot be the reason why nothing shows.
    Enter(GameEnum::MULTIPLAY_MODE, {Helmet(40.0f)});
    EXPECT_FALSE(bagView->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(props->GetSceneObject()->IsActiveSelf());
}

}  // namespace
