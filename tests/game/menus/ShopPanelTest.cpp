/*
 * Checks the shop in two layers: the pure price and badge rules first, then the live shop panel
 * and its purchase dialog. The fixture installs a store whose answer the tests choose, enters the
 * menu and opens the shop, and keeps a pointer to the store so that a test can turn refusal into
 * success. A test then presses a card or the dialog's buy button, runs frames until the store has
 * answered, and reads the result from the save data, the labels and the badges. Frames must run
 * between a press and its check, because a store purchase does not finish inside the click.
 */
#include "engine/platform/DesktopStore.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/ShopRules.h"
#include "game/menus/progression/UIPurchasePanel.h"
#include "game/menus/progression/UIShopPanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using game::UIPanelType;
using menus_test::MenuFixture;

// The prices sit on both sides of each step, since the two counts treat a boundary differently. A
// card moves up at the boundary itself (99 gives 2, 100 gives 4), while a pack moves up just above
// it (100 gives 2, 101 gives 4). Above 10000 a pack gives 0 pieces, though a card still gives 12.
TEST(ShopRulesTest, FlyInPiecesFollowThePriceAndThePackSize)
{
    struct Case
    {
        int value;
        int card;
        int pack;
    };
    const Case cases[] = {{99, 2, 2},   {100, 4, 2},   {101, 4, 4},    {499, 4, 4},    {500, 8, 4},     {999, 8, 8},
                          {3999, 8, 8}, {4000, 12, 8}, {4001, 12, 12}, {9999, 12, 12}, {10000, 12, 12}, {10001, 12, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::ShopRules::CardFlyInCount(c.value), c.card) << c.value;
        EXPECT_EQ(game::ShopRules::PackFlyInCount(c.value), c.pack) << c.value;
    }
}

// The multiplier badge comes before the ad badge, and a multiplier of 1 counts as no bonus, so it
// yields neither a badge nor a suffix. A null bonus gives an empty list.
TEST(ShopRulesTest, BadgesShowTheMultiplierAndTheAdRemoval)
{
    struct Case
    {
        int bei;
        int removeAd;
        std::vector<std::string> badges;
    };
    const Case cases[] = {{2, 1, {"2", "ad"}}, {3, 0, {"3"}}, {1, 1, {"ad"}}, {1, 0, {}}};
    for (const Case& c : cases) {
        game::PurchaseReward bonus;
        bonus.Bei = c.bei;
        bonus.RemoveAd = c.removeAd;
        EXPECT_EQ(game::ShopRules::Badges(&bonus), c.badges) << c.bei << "/" << c.removeAd;
    }
    EXPECT_TRUE(game::ShopRules::Badges(nullptr).empty());
    EXPECT_EQ(game::ShopRules::BonusSuffix(2), "<color=#A5BBFF> * 2</color>");
    EXPECT_EQ(game::ShopRules::BonusSuffix(1), "");
}

class ShopPanelTest : public MenuFixture
{
protected:
    ShopPanelTest()
    {
        // Ownership moves to the platform services below, so the raw pointer is taken before the
        // move and stays usable only while this store is the one installed. The false makes
        // purchases fail until a test calls SetSucceeds(true).
        auto owned = std::make_unique<engine::DesktopStore>(false);
        store = owned.get();
        engine::PlatformServices::Get().SetStore(std::move(owned));
        EnterMenu();
        Frame()->OpenPanel(static_cast<int>(UIPanelType::UIShopPanel));
        RunFrames(2);
    }

    // Null when the panel does not exist or is of another type; the first catalogue test asserts
    // on this before it uses the cards.
    game::UIShopPanel* Shop()
    {
        return dynamic_cast<game::UIShopPanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIShopPanel));
    }
    game::UIPurchasePanel* Dialog()
    {
        return dynamic_cast<game::UIPurchasePanel*>(game::UIManager::Instance()->GetUI(UIPanelType::UIPurchasePanel));
    }
    // Finds a card by its offer's ID rather than by its position. The helpers below use the result
    // unchecked, so the IDs passed to them must be in the catalogue.
    game::ShopItem* Card(int id)
    {
        for (const auto& card : Shop()->shopItems)
            if (card && card->ShopID == id) return card.Get();
        return nullptr;
    }
    // The badges a card shows, by sprite name.
    int ShownBadges(int id)
    {
        int shown = 0;
        for (const auto& badge : Card(id)->DiscountImageList)
            if (badge && badge->GetSceneObject()->IsActiveSelf()) ++shown;
        return shown;
    }
    // Compares the sprite a badge holds with the one looked up for the name. If the lookup gave
    // null, a shown badge without a sprite would match too, which the non-null check on "2" in the
    // catalogue test rules out for that name.
    bool BadgeShows(int id, const std::string& name)
    {
        const auto sprite = game::ShopItem::GetDiscountImage(name);
        for (const auto& badge : Card(id)->DiscountImageList)
            if (badge && badge->GetSceneObject()->IsActiveSelf() && badge->sprite == sprite) return true;
        return false;
    }
    // Opens the dialog of a gold-bar pack and presses buy; the store answers on the next frame.
    void BuyPack(int id)
    {
        // A failed ASSERT in here leaves only this helper, not the calling test, so the checks
        // after a call still run.
        Card(id)->BuyItem();
        RunFrames(1);
        ASSERT_EQ(TopPanel(), "UIPurchasePanel");
        Dialog()->BuyClick();
        RunFrames(2);
    }
    // Collects the dialog's lines in child order and skips the inactive ones, so the size of the
    // result is the number of rewards the player sees.
    std::vector<game::PurchaseItem*> ShownLines()
    {
        std::vector<game::PurchaseItem*> lines;
        engine::Transform* parent = Dialog()->purchaseParent->GetTransform();
        for (int i = 0; i < parent->GetChildCount(); ++i) {
            engine::SceneObject* line = parent->GetChild(i)->GetSceneObject();
            if (line->IsActiveSelf()) lines.push_back(line->GetComponent<game::PurchaseItem>());
        }
        return lines;
    }
    // Returned by reference, so that a test can set the balance as well as read it.
    int& Gold() { return Save().PlayerData.PlayerGold; }
    int& Money() { return Save().PlayerData.PlayerMoney; }

    engine::DesktopStore* store = nullptr;
};

TEST_F(ShopPanelTest, TheCardsFollowTheCatalogueAndANewPlayersGoldPacksShowBothBadges)
{
    ASSERT_NE(Shop(), nullptr);
    const auto& catalogue = Medium().m_purchaseDatas;
    // Must hold before the loop below, which indexes the cards by catalogue position.
    ASSERT_EQ(Shop()->shopItems.size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        EXPECT_EQ(Shop()->shopItems[i]->ShopID, catalogue[i]->ID) << i;
    for (const int pack : {9, 10, 11, 12}) {
        EXPECT_EQ(ShownBadges(pack), 2) << pack;
        EXPECT_TRUE(BadgeShows(pack, "2")) << pack;
        EXPECT_TRUE(BadgeShows(pack, "ad")) << pack;
        EXPECT_EQ(Card(pack)->text_Money->text, " COMING SOON");
        EXPECT_FALSE(Card(pack)->_goldImg->IsActiveSelf());
    }
    EXPECT_NE(game::ShopItem::GetDiscountImage("2"), nullptr);
    EXPECT_EQ(ShownBadges(1), 0);
    EXPECT_EQ(Card(1)->text_Money->text, "  99");
    EXPECT_EQ(Card(1)->text_Num->text, "9999");
    EXPECT_TRUE(Card(1)->_goldImg->IsActiveSelf());
}

TEST_F(ShopPanelTest, AMoneyPackTakesItsPriceInGoldBarsOrIsRefused)
{
    // One bar short of the price of 99: the purchase is refused and neither balance moves. With
    // exactly 99 it goes through and leaves 0.
    Gold() = 98;
    const int money = Money();
    Card(1)->BuyItem();
    EXPECT_EQ(Gold(), 98);
    EXPECT_EQ(Money(), money);
    Gold() = 99;
    Card(1)->BuyItem();
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Money(), money + 9999);
    Gold() = 10000;
    Card(8)->btn_Buy->onClick.Invoke();  // a copied card's own button buys its own offer
    EXPECT_EQ(Gold(), 10000 - 9999);
    EXPECT_EQ(Money(), money + 9999 + 999999);
}

TEST_F(ShopPanelTest, TheDialogShowsTheBonusAndAFailedPurchaseGrantsNothing)
{
    Card(9)->btn_Buy->onClick.Invoke();
    RunFrames(1);
    ASSERT_EQ(TopPanel(), "UIPurchasePanel");
    auto lines = ShownLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->text_Money->text, "100<color=#A5BBFF> * 2</color>");
    EXPECT_EQ(lines[1]->text_Money->text, "REMOVE ADS");
    EXPECT_EQ(Dialog()->text_Buytext->text, " COMING SOON");

    // The store still refuses here, so the gold, the ad flag and the saved multiplier of 2 stay as
    // they were, and the dialog remains open with both bonus lines.
    const int gold = Gold();
    Dialog()->BuyClick();
    RunFrames(2);
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Save().SystemData.IsRemoveAD);
    EXPECT_EQ(Save().SavePurchaseDataDic->at(9)->Bei, 2);
    EXPECT_EQ(TopPanel(), "UIPurchasePanel");
    EXPECT_EQ(ShownLines().size(), 2u);
}

TEST_F(ShopPanelTest, TheFirstGrantDoublesRemovesAdsForEveryPackAndIsSaved)
{
    game::IOHelper::CreateDirectory(game::GameDefines::SAVEDATA_DIRECTORY());
    store->SetSucceeds(true);
    const int gold = Gold();
    BuyPack(9);
    // The pack's 100 bars times its first-purchase multiplier of 2.
    EXPECT_EQ(Gold(), gold + 200);
    EXPECT_TRUE(Save().SystemData.IsRemoveAD);
    EXPECT_EQ(TopPanel(), "UIPurchasePanel");  // the dialog stays and shows the plain pack
    auto lines = ShownLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->text_Money->text, "100");
    EXPECT_EQ(ShownBadges(9), 0);
    // Ad removal is granted once for the whole game, so its badge leaves the other packs as well,
    // while each of them keeps its own multiplier until it is bought.
    for (const int pack : {10, 11, 12}) {
        EXPECT_EQ(ShownBadges(pack), 1) << pack;
        EXPECT_TRUE(BadgeShows(pack, "2")) << pack;
    }

    // A second press before the store answers buys once.
    Dialog()->BuyClick();
    Dialog()->BuyClick();
    RunFrames(2);
    // The 200 from the first grant plus a plain 100. Two grants for the double press would give
    // 400.
    EXPECT_EQ(Gold(), gold + 300);

    // Reads the file back instead of the live data; the test makes no save call itself, so the
    // grant must have written it.
    const auto saved = game::IOHelper::GetData<game::SaveData>(game::GameDefines::SAVEDATA_FILENAME());
    ASSERT_NE(saved.value, nullptr) << saved.message;
    EXPECT_TRUE(saved.value->SystemData.IsRemoveAD);
    EXPECT_EQ(saved.value->SavePurchaseDataDic->at(9)->Bei, 1);
    EXPECT_EQ(saved.value->SavePurchaseDataDic->at(12)->Bei, 2);
    EXPECT_EQ(saved.value->SavePurchaseDataDic->at(12)->RemoveAd, 0);
    EXPECT_EQ(saved.value->PlayerData.PlayerGold, gold + 300);
}

TEST_F(ShopPanelTest, TheBiggestPackGrantedFirstGivesTwentyThousand)
{
    store->SetSucceeds(true);
    const int gold = Gold();
    // Pack 12 has not been bought yet, so its multiplier of 2 still applies and the 20000 is the
    // doubled amount.
    BuyPack(12);
    EXPECT_EQ(Gold(), gold + 20000);
}

TEST_F(ShopPanelTest, TheLevelPassOfferUnlocksThePremiumTrackAndCloses)
{
    int unlocks = 0;
    // Kept in a variable so that the same callback can be handed to RemoveListener at the end. It
    // captures a local by reference and must not stay registered after the test returns.
    const auto listener = game::CallBack<>::Of(this, 55, [&] { ++unlocks; });
    game::EventCenter::AddListener(game::EventTypeEnum::PermitBuySuccessCallBack, listener);
    // The offer is set before the push because this dialog is opened directly, with no shop card
    // to choose what it sells.
    Medium().purchaseData = Medium().PermitPurchaseData;
    game::UIManager::Instance()->PushPanel(UIPanelType::UIPurchasePanel);
    RunFrames(1);
    auto lines = ShownLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->text_Money->text, "Permit");

    Dialog()->btn_Buy->onClick.Invoke();
    RunFrames(2);
    EXPECT_EQ(unlocks, 0);  // cancelled by the store
    EXPECT_FALSE(Save().Senior);

    store->SetSucceeds(true);
    Dialog()->BuyClick();
    RunFrames(2);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(Save().Senior);
    // Unlike a gold pack, which leaves the dialog open for another purchase, this offer closes it
    // once granted.
    EXPECT_NE(TopPanel(), "UIPurchasePanel");
    game::EventCenter::RemoveListener(game::EventTypeEnum::PermitBuySuccessCallBack, listener);
}

}  // namespace
