/*
 * Checks the table of player names, the choice of rivals, the lookup of localised text and the
 * shop catalogue. Rivals are kept in the save as three parallel lists for name, avatar and
 * country, which SetBadGuys fills only when there are no rivals yet. Text is found by id, and the
 * language number in the save's SystemData picks the column. Tests overwrite the manager's tables
 * and the save fields directly to set up each situation.
 */
#include "game/framework/state/PlayerNames.h"
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class NamesAndTextTest : public state_test::StateFixture
{
protected:
    void AddText(const std::string& id, const std::string& english, const std::string& chinese)
    {
        auto row = std::make_shared<game::LanguageData>();
        row->Id = id;
        row->English = english;
        row->Chinese = chinese;
        // Each of these columns gets its own prefix, so a read from the wrong column shows up in
        // the result, as "de:Loading" does where "ja:Loading" is expected.
        row->Germany = "de:" + english;
        row->Korean = "ko:" + english;
        row->Japanese = "ja:" + english;
        row->Arabic = "ar:" + english;
        row->Portugal = "pt:" + english;
        row->Russian = "ru:" + english;
        manager->m_languageData.push_back(row);
    }
};

TEST_F(NamesAndTextTest, TheNameTableHoldsShortNamesWithOneDuplicate)
{
    const std::vector<std::string>& names = manager->array_Name;
    ASSERT_EQ(names.size(), 847u);
    for (const std::string& name : names) {
        // The length is counted in bytes, so a letter outside ASCII would use up more than one of
        // the 11.
        const auto length = name.size();
        EXPECT_TRUE(length >= 1 && length <= 11) << name;
    }
    const std::set<std::string> distinct(names.begin(), names.end());
    // One fewer than the 847 entries: a single name occurs twice, which is why rivals have to be
    // checked for duplicates as they are drawn.
    EXPECT_EQ(distinct.size(), 846u);
}

TEST_F(NamesAndTextTest, ANewSaveGetsTenDistinctRivals)
{
    // Only two names, one of them twice: the rival list must still hold each at most once and end.
    manager->array_Name = {"Ann", "Bob", "Bob"};
    manager->SetBadGuys();
    const auto& rivals = *Save().BadGuysList;
    EXPECT_EQ(std::set<std::string>(rivals.begin(), rivals.end()).size(), rivals.size());
    EXPECT_EQ(rivals.size(), 2u);

    // SetBadGuys keeps rivals that exist, so the two from the first half have to be cleared or no
    // new ones would be drawn.
    Save().BadGuysList.reset();
    Save().BadGuysAvater.reset();
    Save().BadGuysCountry.reset();
    manager->array_Name = game::LoadPlayerNames();
    manager->SetBadGuys();
    const auto& names = *Save().BadGuysList;
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 10u);
    ASSERT_EQ(Save().BadGuysAvater->size(), 10u);
    ASSERT_EQ(Save().BadGuysCountry->size(), 10u);
    // Avatars and countries are numbered from 1, and the upper bounds 24 and 42 are themselves
    // allowed.
    for (int avatar : *Save().BadGuysAvater)
        EXPECT_TRUE(avatar >= 1 && avatar <= 24) << avatar;
    for (int country : *Save().BadGuysCountry)
        EXPECT_TRUE(country >= 1 && country <= 42) << country;
}

TEST_F(NamesAndTextTest, ExistingRivalsAreKeptEvenWithShortParallelLists)
{
    Save().BadGuysList = std::vector<std::string>{"Rex", "Ivy"};
    // Two names with one avatar and no country list: the avatars are not padded and the countries
    // become an empty list. An index into the names may therefore lie beyond the other two lists.
    Save().BadGuysAvater = std::vector<int>{3};
    Save().BadGuysCountry.reset();
    manager->SetBadGuys();
    EXPECT_EQ(*Save().BadGuysList, (std::vector<std::string>{"Rex", "Ivy"}));
    EXPECT_EQ(*Save().BadGuysAvater, std::vector<int>{3});
    EXPECT_TRUE(Save().BadGuysCountry && Save().BadGuysCountry->empty());
}

TEST_F(NamesAndTextTest, LocalTextReadsTheColumnOfTheCurrentLanguage)
{
    EXPECT_EQ(manager->GetLocalText("1156"), std::nullopt);  // empty table
    // An empty id gives an empty string even when the table has no rows, while an unknown id gives
    // no value at all.
    EXPECT_EQ(manager->GetLocalText(""), std::string());
    AddText("1156", "No video", "没有视频");
    AddText("1157", "Loading", "加载中");

    struct Case
    {
        int language;
        std::string expected;
    };
    // Several numbers share a column: 6 and 40 read the Chinese one, while 10, 14 and 41 read the
    // English one.
    const Case cases[] = {
        {10, "Loading"},    {6, "加载中"},      {40, "加载中"},     {41, "Loading"},
        {14, "Loading"},    {1, "ar:Loading"},  {15, "de:Loading"}, {22, "ja:Loading"},
        {23, "ko:Loading"}, {28, "pt:Loading"}, {30, "ru:Loading"},
    };
    for (const Case& c : cases) {
        Save().SystemData.Language = c.language;
        EXPECT_EQ(manager->GetLocalText("1157"), c.expected) << c.language;
    }
    // Blanks do not count as an empty id; they are looked up like any other id and not found.
    EXPECT_EQ(manager->GetLocalText("   "), std::nullopt);
    EXPECT_EQ(manager->GetLocalText("1158"), std::nullopt);
    EXPECT_EQ(manager->GetLocalText(""), std::string());
}

TEST_F(NamesAndTextTest, TheShopCatalogueKeepsItsOrderAndParsablePrices)
{
    manager->AddPurchaseContent();
    std::vector<int> ids;
    for (const auto& offer : manager->GetPurchaseDatas()) {
        ids.push_back(offer->ID);
        if (offer->BuyCurrency == game::BuyCurrency::Gold) {
            EXPECT_EQ(offer->PurchaseRewardEnum, game::PurchaseRewardEnum::Money);
            // Money is text. std::stoi throws when it does not begin with a number, which fails
            // the test as well.
            const int price = std::stoi(offer->Money);
            EXPECT_TRUE(price >= 99 && price <= 9999) << offer->Money;
        } else {
            // Offers outside the Gold currency carry a display text in place of a price, so
            // BuyCurrency has to be checked before Money is parsed.
            EXPECT_EQ(offer->Money, "敬请期待");
        }
        // The round trip shows that the text is a plain number: "007" would come back as "7" and
        // "5 coins" as "5".
        EXPECT_EQ(std::to_string(std::stoi(offer->RewardContent)), offer->RewardContent);
    }
    // The list is not sorted by id, so an offer's position must not be derived from its id. The
    // permit offer, id 0, is held apart from it.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5, 6, 9, 10, 3, 4, 7, 8, 11, 12}));
    ASSERT_TRUE(manager->PermitPurchaseData);
    EXPECT_EQ(manager->PermitPurchaseData->ID, 0);
    EXPECT_EQ(manager->PermitPurchaseData->PurchaseRewardEnum, game::PurchaseRewardEnum::Permit);
}

}  // namespace
