/*
 * Drives the arsenal panel, the new-gun panel and the gun shop through their own methods and
 * compares what they show with what the save holds. Most cases open a panel, set money, cards or
 * level in the save, call the handler a button would use, and read both sides again. Prices and
 * card needs are met exactly or missed by one, so an error of one in a comparison fails a test.
 * Several cases carry state from one step to the next, so their steps can't be reordered.
 */
#include "content/ContentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/UIWeaponPanel.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"
#include "game/menus/arsenal/UIWeaponStore.h"
#include "tests/game/arsenal/ArsenalFixture.h"

#include <gtest/gtest.h>

namespace {
using game::UIPanelType;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ArsenalPanelTest : public arsenal_test::ArsenalFixture
{};

TEST_F(ArsenalPanelTest, EveryGunHasACardWithTheOwnedOnesFirstAndTheMainWeaponMarked)
{
    game::UIWeaponPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Top(), "UIWeaponPanel");
    const auto& table = game::MediumManager::Instance()->GetGunDatas();
    ASSERT_EQ(panel->weaponItems.size(), table.size());
    // Guns 1 to 3 are owned and fill positions 0 to 2, so gun 4 is the first one not owned, at
    // position 3.
    EXPECT_EQ(panel->weaponItems[0]->GunID, 1);
    EXPECT_EQ(panel->weaponItems[2]->GunID, 3);
    EXPECT_EQ(panel->weaponItems[3]->GunID, 4);
    EXPECT_TRUE(panel->weaponItems[0]->image_Select->IsActiveSelf());
    EXPECT_FALSE(panel->weaponItems[1]->image_Select->IsActiveSelf());
    // Gun 2 is owned and can be chosen, so its select button shows; gun 4 is not owned and its
    // button is hidden.
    EXPECT_TRUE(panel->weaponItems[1]->btn_Select->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(panel->weaponItems[3]->btn_Select->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(panel->weaponItems[0]->text_Cardnum->text, "0/10");
    // This text is the cost of the next upgrade, not the player's money: 500 at level 0.
    EXPECT_EQ(panel->text_Money->text, "500");
    EXPECT_EQ(panel->text_Name->text, table[0]->ShowName);
    ASSERT_EQ(panel->propItems.size(), 4u);
    EXPECT_EQ(panel->propItems[0]->LastName, "FIREPOWER");
    EXPECT_EQ(panel->propItems[3]->LastName, "ACCURACY");
    EXPECT_GT(panel->propItems[0]->PercentSlider->GetValue(), 0.0f);
}

TEST_F(ArsenalPanelTest, AnUpgradeTakesExactlyTheCardsAndMoneyItNeeds)
{
    game::UIWeaponPanel* panel = Open();
    // Exactly what level 0 asks for, so both must end at zero.
    Gun(1)->GunCardNum = 10;
    Player().PlayerMoney = 500;
    panel->WeaponUpgradeBtnClick();
    EXPECT_EQ(Gun(1)->GunLevel, 1);
    EXPECT_EQ(Gun(1)->GunCardNum, 0);
    EXPECT_EQ(Player().PlayerMoney, 0);
    EXPECT_EQ(panel->text_Level->text, "1");
    // With the player's money at 0 the text shows 580, the cost of going from level 1 to 2. The
    // card need likewise moves on from 10 to 15.
    EXPECT_EQ(panel->text_Money->text, "580");
    EXPECT_EQ(panel->weaponItems[0]->text_Cardnum->text, "0/15");
    EXPECT_TRUE(tips.empty());
}

TEST_F(ArsenalPanelTest, UpgradeRefusalsComeInOrderTopLevelCardsMoneyAndChangeNothing)
{
    game::UIWeaponPanel* panel = Open();
    const struct
    {
        // Each row fails one check only. Level 50 is the top whatever the player has; level 3
        // needs 10 + 3 * 5 = 25 cards, so 24 is one short; its cost is 500 * 1.16^3 = 780.4,
        // rounded to 780, so 779 is one short.
        int level, cards, money;
        const char* tip;
    } table[] = {{50, 1000, 10000000, "1160"}, {3, 24, 10000000, "1161"}, {3, 25, 779, "1157"}};
    for (const auto& row : table) {
        // Cleared for each row, so the comparison below also proves that a refusal gives one tip
        // and no second.
        tips.clear();
        Gun(1)->GunLevel = row.level;
        Gun(1)->GunCardNum = row.cards;
        Player().PlayerMoney = row.money;
        panel->WeaponUpgradeBtnClick();
        EXPECT_EQ(Gun(1)->GunLevel, row.level) << row.tip;
        EXPECT_EQ(Gun(1)->GunCardNum, row.cards) << row.tip;
        EXPECT_EQ(Player().PlayerMoney, row.money) << row.tip;
        EXPECT_EQ(tips, std::vector<std::string>{row.tip});
    }
}

TEST_F(ArsenalPanelTest, TheLastUpgradeShowsMaxAndAFullBar)
{
    game::UIWeaponPanel* panel = Open();
    // The last level that can be upgraded: it needs 10 + 49 * 5 = 255 cards and 720130 money.
    Gun(1)->GunLevel = 49;
    Gun(1)->GunCardNum = 255;
    Player().PlayerMoney = 720130;
    panel->WeaponUpgradeBtnClick();
    EXPECT_EQ(Gun(1)->GunLevel, 50);
    EXPECT_EQ(Player().PlayerMoney, 0);
    EXPECT_EQ(panel->weaponItems[0]->text_Cardnum->text, "0/MAX");
    // The bar is full although no cards are left: at the top level there is no next need to
    // measure against.
    EXPECT_FLOAT_EQ(panel->weaponItems[0]->slider_Card->GetValue(), 1.0f);
    EXPECT_TRUE(panel->weaponItems[0]->scanLight->IsActiveSelf());
}

TEST_F(ArsenalPanelTest, ChoosingTheSubWeaponSwapsAndAGunNotOwnedChangesNothing)
{
    game::UIWeaponPanel* panel = Open();
    // Gun 4 is not owned, so the main weapon stays 1.
    CardOf(*panel, 4)->SelectWeapon();
    EXPECT_EQ(Player().MainWeapon, 1);
    // Gun 2 is the sub weapon, so the two change places: main 2, sub 1. Without the swap one gun
    // would fill both places.
    CardOf(*panel, 2)->SelectWeapon();
    EXPECT_EQ(Player().MainWeapon, 2);
    EXPECT_EQ(Player().SubWeapon, 1);
    EXPECT_EQ(panel->GunID, 2);
    EXPECT_TRUE(CardOf(*panel, 2)->image_Select->IsActiveSelf());
    EXPECT_FALSE(CardOf(*panel, 1)->image_Select->IsActiveSelf());
    // Gun 3 holds neither place, so it replaces the main weapon only. Gun 2 drops out and the sub
    // weapon stays 1.
    CardOf(*panel, 3)->SelectWeapon();
    EXPECT_EQ(Player().MainWeapon, 3);
    EXPECT_EQ(Player().SubWeapon, 1);
}

TEST_F(ArsenalPanelTest, BuyingFromACardChargesTheShopPriceGrantsTheGunAndMovesItsCardUp)
{
    game::UIWeaponPanel* panel = Open();
    Player().PlayerMoney = 2000;  // gun 10 is a star-1 gun of 2000 money
    Player().PlayerGold = 0;      // gun 4 costs 330 gold bars
    // Refused for lack of gold even though 2000 money is at hand: one currency can't stand in for
    // the other.
    CardOf(*panel, 4)->BuyGun();
    EXPECT_EQ(Gun(4), nullptr);
    CardOf(*panel, 10)->BuyGun();
    EXPECT_EQ(Player().PlayerMoney, 0);
    ASSERT_NE(Gun(10), nullptr);
    EXPECT_EQ(Gun(10)->GunLevel, 0);
    // A bought gun becomes the main weapon at once.
    EXPECT_EQ(Player().MainWeapon, 10);
    EXPECT_EQ(Top(), "UIWeaponRewardPanel");
    // The reward panel lies on top and is taken off before the arsenal below it is closed.
    game::UIManager::Instance()->PopPanel("UIWeaponRewardPanel");
    panel->ClosePanel();
    panel = Open();
    // The new order is read after reopening. Gun 10 is now the fourth owned gun and takes position
    // 3, which moves gun 4 to position 4.
    EXPECT_EQ(panel->weaponItems[3]->GunID, 10);
    EXPECT_EQ(panel->weaponItems[4]->GunID, 4);
}

TEST_F(ArsenalPanelTest, TheNewGunPanelGrantsANewGunOrOneCardOfAnOwnedOne)
{
    auto& medium = *game::MediumManager::Instance();
    // The panel takes its gun from this field, so it has to be set before the push.
    medium.WeaponStoreSelectGunData = medium.GetGunDatas()[0];  // owned
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    // The grant happens during the push itself, with no frame run in between.
    EXPECT_EQ(Gun(1)->GunCardNum, 1);
    auto* panel =
        dynamic_cast<game::UIWeaponRewardPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIWeaponRewardPanel));
    ASSERT_NE(panel, nullptr);
    panel->ClosePanel();
    medium.WeaponStoreSelectGunData = medium.GetGunDatas()[20];
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    const auto granted = Gun(medium.GetGunDatas()[20]->ID);
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->GunLevel, 0);
    EXPECT_EQ(granted->TattoID, -1);
    // Read through the pointer from the first opening: the test relies on the panel object living
    // on after it is closed.
    EXPECT_EQ(panel->_weaponName->text, medium.GetGunDatas()[20]->ShowName);
    EXPECT_EQ(panel->propItemList.size(), 4u);
    panel->ClosePanel();
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    // Four children, not eight: the rows of the previous opening must not pile up.
    EXPECT_EQ(panel->_propItemParent->GetTransform()->GetChildCount(), 4);
}

TEST_F(ArsenalPanelTest, TheShopListsGunsNotOwnedByStarThenPrice)
{
    std::vector<std::shared_ptr<game::GunData>> table;
    // Id, star and price. Star decides first and price breaks ties: 21 has star 0, then 20 (100)
    // before 3 (5000) at star 1, then 2 (200) before 1 (300) at star 2.
    const std::tuple<int, int, int> rows[] = {{1, 2, 300}, {2, 2, 200}, {3, 1, 5000}, {20, 1, 100}, {21, 0, 0}};
    for (const auto& [id, star, price] : rows) {
        table.push_back(std::make_shared<game::GunData>());
        *table.back() = game::GunData{};
        // The shift by 100 keeps these ids clear of guns 1 to 3, which the save owns and the shop
        // would leave out.
        table.back()->ID = id + 100;
        table.back()->Star = star;
        table.back()->Price = price;
    }
    table.push_back(game::MediumManager::Instance()->GetGunDatas()[0]);  // owned: not for sale
    std::vector<int> order;
    for (const auto& gun : game::UIWeaponStore::ForSale(table))
        order.push_back(gun->ID - 100);
    EXPECT_EQ(order, (std::vector<int>{21, 20, 3, 2, 1}));
}

TEST_F(ArsenalPanelTest, TheShopSellsForMoneyGoldOrAVideoAndHidesWhatWasBought)
{
    game::UIManager::Instance()->PushPanel(UIPanelType::UIWeaponStore);
    RunFrames(2);
    auto* shop = dynamic_cast<game::UIWeaponStore*>(game::UIManager::Instance()->GetUI(UIPanelType::UIWeaponStore));
    ASSERT_NE(shop, nullptr);
    // The three guns of the first-run save are not offered.
    const std::size_t forSale = game::MediumManager::Instance()->GetGunDatas().size() - 3;
    ASSERT_EQ(shop->weaponStorItems.size(), forSale);
    // Searches the list afresh on each call. A bought gun's item stays in the list and is only
    // hidden, so it can still be found afterwards.
    const auto card = [&](int id) -> game::WeaponStorItem* {
        for (const auto& item : shop->weaponStorItems)
            if (item && item->GunID == id) return item.Get();
        return nullptr;
    };
    EXPECT_TRUE(card(10)->obj_Money->IsActiveSelf());
    EXPECT_TRUE(card(4)->obj_Gold->IsActiveSelf());
    EXPECT_TRUE(card(5)->adIcon->IsActiveSelf());
    EXPECT_EQ(card(5)->text_Money->text, "FREE");

    // One gold bar short: nothing is charged or granted, and the item stays in view.
    Player().PlayerGold = 329;  // gun 4 costs 330 gold bars
    card(4)->BuyGun();
    EXPECT_EQ(Player().PlayerGold, 329);
    EXPECT_EQ(Gun(4), nullptr);
    EXPECT_TRUE(card(4)->GetSceneObject()->IsActiveSelf());

    Player().PlayerGold = 330;
    card(4)->BuyGun();
    EXPECT_EQ(Player().PlayerGold, 0);
    ASSERT_NE(Gun(4), nullptr);
    EXPECT_FALSE(card(4)->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Top(), "UIWeaponRewardPanel");
    game::UIManager::Instance()->PopPanel("UIWeaponRewardPanel");

    auto& medium = *game::MediumManager::Instance();
    card(5)->BuyGun();
    EXPECT_EQ(Gun(5), nullptr);  // granted only when the video pays out
    // For a video, buying only notes what was asked for: the kind of video, the gun and the item
    // to hide. The reward call below works from these notes.
    EXPECT_EQ(medium.WhitchAds, 4);
    EXPECT_EQ(medium.WeaponStoreSelectGunData->ID, 5);
    EXPECT_EQ(medium.FreeWeaponItem.Get(), card(5)->GetSceneObject());
    medium.GetFreeWeaponStoreWeapon();  // the video's reward
    ASSERT_NE(Gun(5), nullptr);
    EXPECT_FALSE(card(5)->GetSceneObject()->IsActiveSelf());
}

}  // namespace
