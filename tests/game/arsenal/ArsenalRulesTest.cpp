/*
 * Checks the arsenal's rules on plain data, without a scene or panel: upgrade cost, scroll
 * position, card order, shop currency and the texts of stat rows. Each test feeds small tables or
 * hand-built guns to static functions and compares the results. The save in the ordering test is a
 * local object, so the shared one is left alone.
 */
#include "game/framework/save/SaveData.h"
#include "game/menus/arsenal/GunPurchase.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/NewPropItem.h"
#include "game/menus/arsenal/PropItem.h"
#include "game/menus/arsenal/WeaponItem.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
using namespace game;

TEST(ArsenalRulesTest, UpgradeCostGrowsBySixteenPercentRoundedHalfToEven)
{
    // The cost is 500 * 1.16^level, rounded once at the end. Level 2 gives 672.8, so 673. Rounding
    // at every level instead would give 1051 at level 5, not 1050.
    const std::pair<int, int> table[] = {{0, 500}, {1, 580}, {2, 673}, {5, 1050}, {10, 2206}, {20, 9730}, {49, 720130}};
    for (const auto& [level, cost] : table)
        EXPECT_EQ(GunUpgradeRules::UpgradeCost(level), cost) << "level " << level;
}

TEST(ArsenalRulesTest, TheListScrollsByRowsOfTwoAndToTheEndForTheLastFourCards)
{
    // 20 cards of 250 in a 2500-high grid shown through an 860-high viewport.
    const std::pair<int, float> table[] = {{0, 0.0f},     {3, 0.0f},     {4, 250.0f},   {10, 1000.0f},
                                           {15, 1500.0f}, {16, 1640.0f}, {17, 1640.0f}, {19, 1640.0f}};
    for (const auto& [index, target] : table)
        EXPECT_FLOAT_EQ(GunUpgradeRules::ScrollTarget(index, 20, 250.0f, 2500.0f, 860.0f), target) << index;
}

TEST(ArsenalRulesTest, OwnedGunsComeFirstEachGroupInTableOrder)
{
    std::vector<std::shared_ptr<GunData>> table;
    for (int id : {1, 2, 3, 4, 5}) {
        table.push_back(std::make_shared<GunData>());
        table.back()->ID = id;
    }
    // The empty entry sits between guns 2 and 3, so the sort has to step over it in the middle of
    // the table.
    table.insert(table.begin() + 2, nullptr);  // a broken row is skipped
    SaveData save;
    save.SaveGunDataDic.emplace();
    // Gun 4 is saved before gun 2, yet 2 comes out first: the table gives the order and the save
    // only says what is owned.
    save.SaveGunDataDic->emplace(4, std::make_shared<SaveGunData>(0, 1));
    save.SaveGunDataDic->emplace(2, std::make_shared<SaveGunData>(0, 1));
    std::vector<int> order;
    for (const auto& gun : GunUpgradeRules::OwnedFirst(table, save))
        order.push_back(gun->ID);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3, 5}));
}

TEST(ArsenalRulesTest, TheShopCurrencyFollowsStarsAndAZeroPriceAsksForAVideo)
{
    GunData gun;
    const struct
    {
        int star, price;
        GunPurchase::Currency currency;
    } table[] = {{1, 1500, GunPurchase::Currency::Money},
                 {2, 150, GunPurchase::Currency::Gold},
                 {5, 1600, GunPurchase::Currency::Gold},
                 {1, 0, GunPurchase::Currency::Video},
                 {0, 0, GunPurchase::Currency::Video}};
    for (const auto& row : table) {
        gun.Star = row.star;
        gun.Price = row.price;
        EXPECT_EQ(GunPurchase::CurrencyOf(gun), row.currency) << row.star << " " << row.price;
    }
}

TEST(ArsenalRulesTest, RowTextsRoundHalvesToEvenAndWriteLevelsInTwoDigits)
{
    // Base and bonus are rounded apart: 12.5 goes to 12 and 2.5 to 2, the even neighbours, while
    // 13.5 goes to 14. A bonus of 0.4 still shows, as +0.
    EXPECT_EQ(PropItem::ValueText(12.5f, 2.5f), "12<Color=#25FF00>+2</Color>");
    EXPECT_EQ(PropItem::ValueText(13.5f, 0.4f), "14<Color=#25FF00>+0</Color>");
    EXPECT_EQ(WeaponItem::LevelText(0), "LV.00");
    EXPECT_EQ(WeaponItem::LevelText(7), "LV.07");
    EXPECT_EQ(WeaponItem::LevelText(12), "LV.12");
}

TEST(ArsenalRulesTest, NewGunRowsShowTableValuesAndRefuseAStatOutsideTheFour)
{
    GunData gun;
    gun.Firepower = 37.5f;
    gun.Ammunition = 30;
    gun.Accuracy = 60.0f;
    // Fractions are kept as they are here, and whole values carry no decimal point.
    EXPECT_EQ(NewPropItem::ValueText(gun, PropEnum::Firepower), "37.5");
    EXPECT_EQ(NewPropItem::ValueText(gun, PropEnum::Ammunition), "30");
    EXPECT_EQ(NewPropItem::ValueText(gun, PropEnum::Accuracy), "60");
    NewPropItem row;
    // None is accepted and does nothing, while a value outside the enum throws.
    EXPECT_NO_THROW(row.Init(gun, PropEnum::None));
    EXPECT_THROW(row.Init(gun, static_cast<PropEnum>(9)), std::out_of_range);
}

}  // namespace
