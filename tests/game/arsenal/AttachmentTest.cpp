/*
 * Covers weapon attachments, from the price and grid rules to fitting and selling them on the
 * arsenal's attachment page. A test fills the bag in the save, opens the page for one slot and
 * acts through the panel, which works on the chosen spare. Fitting or selling leaves an empty
 * place in the bag, so the other spares keep their indexes until the arsenal is entered again.
 * Expected prices and texts follow from the value and roll given to each attachment.
 */
#include "engine/ui/RecyclingListItem.h"
#include "game/menus/arsenal/AttachmentRules.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"
#include "game/menus/arsenal/WeaponEquipGrid.h"
#include "tests/game/arsenal/ArsenalFixture.h"

#include <gtest/gtest.h>

namespace {
using game::AttachmentRules;
using game::WeaponEquipData;
using game::WeaponEquipEnum;

TEST(AttachmentRulesTest, SalePricesCoinsAndGridSizes)
{
    struct Sale
    {
        float roll;
        int price, coins;
    };
    // The price is 200 per point of roll, fractions included: 1.25 gives 250. The smallest sales
    // still bring one coin.
    for (const Sale sale : {Sale{1, 200, 1}, Sale{25, 5000, 3}, Sale{50, 10000, 6}, Sale{1.25f, 250, 1}}) {
        EXPECT_EQ(AttachmentRules::SellPrice(sale.roll), sale.price) << sale.roll;
        EXPECT_EQ(AttachmentRules::SellCoins(sale.price), sale.coins) << sale.roll;
    }
    // Never fewer than 60 cells; beyond that the count goes up to the next full six: 61 gives 66
    // and 67 gives 72.
    for (const auto& [spares, cells] : {std::pair{0, 60}, {59, 60}, {60, 60}, {61, 66}, {66, 66}, {67, 72}})
        EXPECT_EQ(AttachmentRules::GridSize(spares), cells) << spares;
}

// The arsenal with a bag of spares and the main weapon (gun 1) open on its attachment page.
class AttachmentTest : public arsenal_test::ArsenalFixture
{
protected:
    static std::shared_ptr<WeaponEquipData> Attachment(WeaponEquipEnum kind, float value, float roll, int star = 2)
    {
        auto attachment = std::make_shared<WeaponEquipData>();
        attachment->WeaponEquipEnum = kind;
        attachment->Name = std::string(kind == WeaponEquipEnum::Clip ? "Clip" : "Bullet") + std::to_string(star);
        // The value goes into both stat fields so one helper serves either kind. The whole-number
        // field drops the fraction: 7.5 becomes 7.
        attachment->Damage = value;
        attachment->Bullet = static_cast<int>(value);
        attachment->RadioValue = roll;
        attachment->Star = star;
        return attachment;
    }
    game::UIWeaponPanel* OpenSlot(int slot)
    {
        game::UIWeaponPanel* panel = Open();
        // The slot is set before the page opens, since fitting puts the spare into the slot this
        // index names. The frames after it let the list build its cells before Spare reads them.
        panel->ClickIndex = slot;
        panel->SetWeaponEquipPageActice(true);
        RunFrames(2);
        return panel;
    }
    // Null when the list shows no cell for the index. An empty cell still returns its view, with
    // its object switched off.
    game::WeaponEquipItem* Spare(game::UIWeaponPanel& panel, int index)
    {
        engine::RecyclingListItem* cell = panel._weaponEquipLoopGirdView->GetShownItemByItemIndex(index);
        auto* grid = cell ? cell->GetSceneObject()->GetComponent<game::WeaponEquipGrid>() : nullptr;
        return grid ? grid->weaponEquipItem.Get() : nullptr;
    }
    // The live list in the save, so writes through it count. The list must have been created
    // first.
    std::vector<std::shared_ptr<WeaponEquipData>>& Bag() { return *Player().PlayerSpaceWeaponEquipList; }
    // A slot with no entry reads as null, and reading it adds that empty entry. The gun's
    // dictionary must exist.
    std::shared_ptr<WeaponEquipData> Slot(int slot) { return (*Gun(1)->WeaponEquipEquipDic)[slot]; }
};

TEST_F(AttachmentTest, AnEmptyBagGivesSixtyEmptyCellsNoPriceAndNoHint)
{
    Player().PlayerSpaceWeaponEquipList.emplace();
    game::UIWeaponPanel* panel = OpenSlot(0);
    EXPECT_EQ(panel->_weaponEquipLoopGirdView->GetItemTotalCount(), 60);
    EXPECT_EQ(panel->text_SellWeq->text, "000");
    // The cell is there, but without a spare its view is switched off.
    EXPECT_FALSE(Spare(*panel, 0)->GetSceneObject()->IsActiveSelf());
    // Every slot is empty, yet none blinks: with no spares there is nothing to fit.
    for (const auto& button : panel->EquipButtons)
        EXPECT_FALSE(button->GetTransform()->Find("Hint")->GetSceneObject()->IsActiveSelf());
}

TEST_F(AttachmentTest, FittingSwapsWithWhatTheSlotHeldOrLeavesAHoleAndRaisesTheStat)
{
    const auto clip = Attachment(WeaponEquipEnum::Clip, 8, 10);
    const auto bullet = Attachment(WeaponEquipEnum::Bullet, 7.5f, 50);
    // The clip goes in first on purpose; opening the page sorts the bullet to index 0 and the clip
    // to index 1.
    Player().PlayerSpaceWeaponEquipList.emplace(std::vector{clip, bullet});
    game::UIWeaponPanel* panel = OpenSlot(1);
    // The first spare chose itself as the page opened; the bag is sorted Bullet first.
    ASSERT_TRUE(Spare(*panel, 0)->IsChosen());
    EXPECT_EQ(Spare(*panel, 0)->WeaponEquip, bullet);
    // A roll of 50 at 200 each.
    EXPECT_EQ(panel->text_SellWeq->text, "10000");
    EXPECT_EQ(Spare(*panel, 0)->text_Content->text, "Fi+7.5%");
    const std::string before = panel->propItems[0]->text_PropValue->text;

    panel->EquipWeaponEquip();  // into the empty slot 1: a hole is left
    EXPECT_EQ(Slot(1), bullet);
    // The place is emptied, not removed, so the clip keeps index 1.
    EXPECT_EQ(Bag()[0], nullptr);
    EXPECT_FALSE(panel->WeaponEquipPage->IsActiveSelf());
    EXPECT_NE(panel->propItems[0]->text_PropValue->text, before);
    EXPECT_TRUE(panel->EquipImages[1]->GetSceneObject()->IsActiveSelf());

    // Fitting closed the page, so it is opened again for the same slot, which now holds the
    // bullet.
    panel->ClickIndex = 1;
    panel->SetWeaponEquipPageActice(true);
    RunFrames(2);
    game::WeaponEquipItem* spare = Spare(*panel, 1);
    ASSERT_TRUE(spare && spare->GetSceneObject()->IsActiveSelf());
    // The clip is chosen explicitly, so that the fit below acts on it.
    spare->SelectEquip();
    panel->EquipWeaponEquip();  // into the occupied slot: the two change places
    EXPECT_EQ(Slot(1), clip);
    // The bullet lands where the clip was. The hole at index 0 remains, so the size is still 2.
    EXPECT_EQ(Bag()[1], bullet);
    EXPECT_EQ(Bag().size(), 2u);
    // The next entry compacts the bag.
    panel->ClosePanel();
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIWeaponPanel);
    RunFrames(2);
    // Only the bullet is left once the hole is dropped.
    EXPECT_EQ(Bag().size(), 1u);
}

TEST_F(AttachmentTest, SellingPaysThePriceAndAViewReusedForAnotherEntryIsNoLongerTheChoice)
{
    Player().PlayerSpaceWeaponEquipList.emplace(std::vector{Attachment(WeaponEquipEnum::Bullet, 5, 1)});
    Player().PlayerMoney = 100;
    game::UIWeaponPanel* panel = OpenSlot(0);
    panel->SellWeaponEquip();
    // 100 plus 1 * 200.
    EXPECT_EQ(Player().PlayerMoney, 300);
    EXPECT_EQ(Bag()[0], nullptr);
    EXPECT_EQ(panel->text_SellWeq->text, "200");  // the sold one's price stays until the next choice
    // A second press must not pay again, even though the old price is still on show.
    panel->SellWeaponEquip();
    EXPECT_EQ(Player().PlayerMoney, 300);

    // A chosen view shown again for another entry has lost its mark: neither Sell nor Fit act on it.
    Bag() = {Attachment(WeaponEquipEnum::Bullet, 5, 20), Attachment(WeaponEquipEnum::Clip, 4, 30)};
    panel->SetWeaponEquipPageActice(true);
    RunFrames(2);
    // The current choice is kept in MediumManager as a scene object, shared by Sell and Fit.
    auto* view = game::MediumManager::Instance()->WeaponEquipItem->GetComponent<game::WeaponEquipItem>();
    ASSERT_TRUE(view && view->IsChosen());
    // Hands the view the other of the two entries: index 0 becomes 1 and 1 becomes 0. Both
    // arguments are worked out before the call changes Index.
    view->Init(Bag()[1 - view->Index], 1 - view->Index);
    panel->SellWeaponEquip();
    panel->EquipWeaponEquip();
    // A sale would have added 4000 or 6000, and a fit would have emptied a place in the bag.
    EXPECT_EQ(Player().PlayerMoney, 300);
    EXPECT_EQ(Bag().size(), 2u);
    EXPECT_TRUE(Bag()[0] && Bag()[1]);
}

TEST_F(AttachmentTest, OnlyTheFirstEmptySlotBlinksAndOnlyWithSparesInTheBag)
{
    Player().PlayerSpaceWeaponEquipList.emplace(std::vector{Attachment(WeaponEquipEnum::Bullet, 5, 1)});
    // Slot 0 is filled before the panel opens, so slot 1 is the first empty one. Slots 2 and 3 are
    // empty too but stay still.
    Gun(1)->WeaponEquipEquipDic.emplace();
    (*Gun(1)->WeaponEquipEquipDic)[0] = Attachment(WeaponEquipEnum::Clip, 4, 3);
    game::UIWeaponPanel* panel = Open();
    const auto hint = [&](int slot) {
        return panel->EquipButtons[static_cast<std::size_t>(slot)]->GetTransform()->Find("Hint")->GetSceneObject();
    };
    EXPECT_FALSE(hint(0)->IsActiveSelf());
    EXPECT_TRUE(hint(1)->IsActiveSelf());
    EXPECT_FALSE(hint(2)->IsActiveSelf());
    EXPECT_FALSE(hint(3)->IsActiveSelf());
    EXPECT_EQ(panel->EquipImages[0]->GetComponentInChildren<engine::Text>(true)->text, "Am+4%");
}

}  // namespace

namespace {

TEST_F(AttachmentTest, AGunRowByIdFillsItsBarWithTheAttachmentsBonusAndShowsNoValue)
{
    // An empty dictionary makes the first reading the gun's plain value, with no bonus in it.
    Gun(1)->WeaponEquipEquipDic.emplace();
    game::MediumManager::Instance()->WeaponStoreSelectGunData = game::MediumManager::Instance()->GetGunDatas()[0];
    // The panel is opened only to get a live row with its widgets; the test then refills that row
    // by gun id.
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIWeaponRewardPanel);
    RunFrames(2);
    auto* panel = dynamic_cast<game::UIWeaponRewardPanel*>(
        game::UIManager::Instance()->GetUI(game::UIPanelType::UIWeaponRewardPanel));
    ASSERT_TRUE(panel && !panel->propItemList.empty());
    game::NewPropItem* row = panel->propItemList[0].Get();
    const game::MediumManager& medium = *game::MediumManager::Instance();

    row->Init(1, game::PropEnum::Ammunition);
    const float plain = row->PercentSlider->GetValue();
    // The bar shows the gun's value as a share of its maximum, both taken from MediumManager.
    EXPECT_FLOAT_EQ(plain, static_cast<float>(medium.GetGunPropValueByID(1).ammunition) /
                               static_cast<float>(medium.GetGunPropMaxValueByID(1).ammunition));
    EXPECT_FALSE(row->text_PropValue->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(row->text_Name->text, "AMM");

    (*Gun(1)->WeaponEquipEquipDic)[2] = Attachment(WeaponEquipEnum::Clip, 50, 10);
    // The row does not follow the save by itself; it has to be filled again to take in the new
    // clip.
    row->Init(1, game::PropEnum::Ammunition);
    EXPECT_GT(row->PercentSlider->GetValue(), plain);
    row->Init(1, game::PropEnum::Firepower);
    EXPECT_EQ(row->text_Name->text, "FIR");
    row->Init(1, game::PropEnum::None);
    // None leaves the row as it was, so the name from the previous call stays.
    EXPECT_EQ(row->text_Name->text, "FIR");
}

}  // namespace
