/*
 * Checks how random draws become rewards. A draw picks a base from an odds table, an offset is
 * added, and the roll from 1 to 50 sets the star, name, id and stat of a copied table row. The
 * tables are tested with fixed inputs; the drawing methods are tested over many draws, with
 * extreme bonuses that force one result, or with a seeded source. The fixture lays out its rows so
 * that index and id follow from kind and star.
 */
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/state/GetRewardCommon.h"
#include "engine/core/Random.h"
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using game::GetRewardCommon;

TEST(RewardMakerTables, OddsTablesAndStarTiers)
{
    struct BaseCase
    {
        float v;
        int normal;
        int high;
    };
    // The result is the lowest roll of a band, to which an offset is added later. The high odds
    // lift most draws: 0.004 gives 36 normally and 46 with them, 0.3 gives 1 and 16, but 0.95
    // stays at 1 for both.
    const BaseCase bases[] = {{0.0f, 46, 46},    {0.004f, 36, 46}, {0.3f, 1, 16},
                              {0.0499f, 16, 36}, {0.95f, 1, 1},    {1.0f, 1, 1}};
    for (const BaseCase& c : bases) {
        EXPECT_EQ(GetRewardCommon::EquipRollBase(c.v, false), c.normal) << c.v;
        EXPECT_EQ(GetRewardCommon::EquipRollBase(c.v, true), c.high) << c.v;
    }

    // Each star covers ten rolls, so the pairs probe the edges: 10 is still one star and 11
    // already two.
    const std::pair<int, int> stars[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {30, 3}, {40, 4}, {41, 5}, {50, 5}};
    for (auto [roll, star] : stars)
        EXPECT_EQ(GetRewardCommon::StarOf(roll), star) << roll;

    struct MatchCase
    {
        float v;
        int level;
        int base;
    };
    // The level matters as well as the draw: at level 0 even a draw of 0 stays at base 1, while at
    // level 10 small draws reach 41. The limit 0.05 itself no longer counts as a hit, though 0.049
    // still gives 11.
    const MatchCase matches[] = {{0.0f, 0, 1},     {0.0009f, 10, 41}, {0.003f, 10, 31},
                                 {0.009f, 10, 21}, {0.049f, 10, 11},  {0.05f, 10, 1}};
    for (const MatchCase& c : matches)
        EXPECT_EQ(GetRewardCommon::MatchRollBase(c.v, c.level), c.base) << c.v;
}

TEST(RewardCards, EachInitSetsItsKindsFieldsAndLeavesTheRest)
{
    game::RewardCardItem money;
    money.Init(game::CardEnum::MONEY, 1000, true);
    EXPECT_EQ(money.Type, game::CardEnum::MONEY);
    // For money the amount goes into the Money field and Count stays 0, so the two must not be
    // mixed up.
    EXPECT_EQ(money.Count, 0);
    EXPECT_EQ(money.Money, 1000);
    EXPECT_TRUE(money.isMoney);

    game::RewardCardItem gold;
    gold.Init(game::CardEnum::BULLION, 10, false);
    EXPECT_EQ(gold.Money, 10);
    EXPECT_FALSE(gold.isMoney);

    game::RewardCardItem card;
    const auto gun = std::make_shared<game::GunData>();
    card.Init(game::CardEnum::WEAPON, gun, 5);
    // Reuses an item that was a weapon card. Count goes from 5 to 1, but the gun stays, so a field
    // may be read only if it belongs to the current Type.
    card.Init(game::CardEnum::TATTO, 12);
    EXPECT_EQ(card.Type, game::CardEnum::TATTO);
    EXPECT_EQ(card.TottaID, 12);
    EXPECT_EQ(card.Count, 1);
    EXPECT_EQ(card.GunData, gun);  // left as the earlier Init set it
}

class RewardMakerTest : public state_test::StateFixture
{
protected:
    RewardMakerTest()
    {
        // The order has to follow the enum values 0 to 3, because the index is cast to
        // WeaponEquipEnum and the names are later compared with EnumName.
        const char* kinds[] = {"Bullet", "Clip", "Barrel", "Mirror"};
        for (int kind = 0; kind < 4; ++kind)
            for (int star = 1; star <= 5; ++star) {
                auto row = std::make_shared<game::WeaponEquipData>();
                // Kind and star can be read off the id: Clip is kind 1, so Clip5 has 100 + 10 + 5
                // = 115. With five rows for each kind, Clip1 stands at index 5.
                row->ID = 100 + kind * 10 + star;
                row->Name = kinds[kind] + std::to_string(star);
                row->WeaponEquipEnum = static_cast<game::WeaponEquipEnum>(kind);
                row->Star = star;
                manager->m_weaponEquipDatas.push_back(row);
            }
        for (int kind = 0; kind < 6; ++kind)
            for (int star = 1; star <= 5; ++star) {
                auto row = std::make_shared<game::EquipData>();
                // The same layout from 200 on: Glove is kind 5, so Glove1 has id 251 and stands at
                // index 25 of the 30 rows.
                row->ID = 200 + kind * 10 + star;
                row->EquipEnum = static_cast<game::EquipEnum>(kind);
                row->Name = std::string(game::EnumName(row->EquipEnum)) + std::to_string(star);
                row->Star = star;
                manager->m_equipDatas.push_back(row);
            }
    }

    const GetRewardCommon& maker = GetRewardCommon::Instance();
};

TEST_F(RewardMakerTest, RollsStayWithinOneToFifty)
{
    for (int draw = 0; draw < 200; ++draw) {
        // The second argument is added to the roll, and the sum is held between 1 and 50. Even the
        // best roll of 50 minus 60 ends up below the range, so the next line always expects 1.
        EXPECT_LE(maker.GetEquipPropRandom(true, 10), 50);
        EXPECT_EQ(maker.GetEquipPropRandom(false, -60), 1);
        const int roll = maker.GetEquipPropRandom(false, 0);
        EXPECT_TRUE(roll >= 1 && roll <= 50) << roll;
    }
    // At match level 0 the base is 1, so the offset alone spreads the rolls over 1 to 10.
    Save().MatchLevel = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const int roll = maker.GetMatchEquipPropRandom();
        EXPECT_TRUE(roll >= 1 && roll <= 10) << roll;
    }
}

TEST_F(RewardMakerTest, ARolledAttachmentIsACopyNamedAndNumberedAfterItsRoll)
{
    for (int draw = 0; draw < 50; ++draw) {
        // A null template makes the maker pick a row itself; the draws alternate between the high
        // and the normal odds.
        const auto rolled = maker.GetAWeaponEquipData(nullptr, draw % 2 == 0, 0);
        ASSERT_TRUE(rolled);
        // RadioValue keeps the roll as a whole number in a float, so the cast loses nothing and
        // the star can be worked out again from it.
        const int x = static_cast<int>(rolled->RadioValue);
        EXPECT_EQ(rolled->Star, GetRewardCommon::StarOf(x));
        const std::string kind(game::EnumName(rolled->WeaponEquipEnum));
        EXPECT_EQ(rolled->Name, kind + std::to_string(rolled->Star));
        EXPECT_EQ(rolled->ID, 100 + static_cast<int>(rolled->WeaponEquipEnum) * 10 + rolled->Star);
        for (const auto& row : manager->m_weaponEquipDatas)
            EXPECT_NE(row, rolled);
    }

    const auto clip = manager->m_weaponEquipDatas[5];  // Clip1
    clip->Damage = 7.0f;
    // The lowest roll is 1, and a bonus of 49 takes it to 50; higher ones are held there. The
    // result is therefore certain without fixing the random source.
    const auto rolled = maker.GetAWeaponEquipData(clip, false, 49);
    EXPECT_EQ(rolled->Bullet, 50);
    // Only the stat of the item's own kind comes from the roll; the others are copied from the
    // template.
    EXPECT_EQ(rolled->Damage, 7.0f);
    EXPECT_EQ(rolled->Name, "Clip5");
    EXPECT_EQ(rolled->ID, 115);
    EXPECT_EQ(clip->Name, "Clip1");  // the table row is untouched
}

TEST_F(RewardMakerTest, RolledEquipmentScalesTheStatOfItsKind)
{
    const auto helmet = manager->m_equipDatas[0];  // Helmet1
    const auto best = maker.GetAEquipData(helmet, false, 49);
    EXPECT_FLOAT_EQ(best->Defence, 35.0f);
    EXPECT_EQ(best->RadioValue, 50.0f);
    EXPECT_EQ(best->Name, "Helmet5");
    EXPECT_EQ(best->ID, 205);

    const auto glove = manager->m_equipDatas[25];  // Glove1
    const auto worst = maker.GetAEquipData(glove, true, -60);
    // Equipment stats grow in a straight line with the roll: a roll of 1 adds one fiftieth of 1450
    // to the 50, which makes 79.
    EXPECT_FLOAT_EQ(worst->Damage, 50.0f + 1450.0f / 50.0f);
    EXPECT_EQ(worst->Star, 1);
    EXPECT_EQ(worst->ID, 251);

    auto none = std::make_shared<game::EquipData>();
    none->EquipEnum = game::EquipEnum::None;
    none->Name = "Empty";
    none->ID = 9;
    const auto kept = maker.GetAEquipData(none, false, 0);
    EXPECT_EQ(kept->Name, "Empty");
    // A None item comes back under its own name and with no roll recorded.
    EXPECT_EQ(kept->RadioValue, 0.0f);
}

// The template is drawn first, then the roll's value and offset; a None item draws no roll at all.
TEST_F(RewardMakerTest, EquipmentDrawsTheTemplateBeforeTheRollAndNoRollForANoneItem)
{
    engine::RandomSource source(1234);
    engine::Random::SetSource(&source);
    // The state is saved so that the test can draw the expected row and roll itself, then rewind
    // and let the maker use the same numbers.
    const engine::RandomSource::State start = source.GetState();
    const auto row = manager->m_equipDatas[static_cast<std::size_t>(engine::Random::Range(0, 30))];
    const int expected = GetRewardCommon::EquipRollBase(engine::Random::Value(), false) + engine::Random::Range(0, 5);
    source.SetState(start);
    const auto rolled = maker.GetAEquipData(nullptr, false, 0);
    EXPECT_EQ(rolled->EquipEnum, row->EquipEnum);
    EXPECT_EQ(rolled->RadioValue, static_cast<float>(expected));

    auto none = std::make_shared<game::EquipData>();
    none->EquipEnum = game::EquipEnum::None;
    // A draw advances the generator, so an unchanged state after both calls shows that neither the
    // normal nor the match version used a random number.
    const engine::RandomSource::State before = source.GetState();
    maker.GetAEquipData(none, false, 0);
    maker.GetAMatchEquipData(none);
    const engine::RandomSource::State after = source.GetState();
    // The source is a local, so the global pointer to it is cleared before the test returns.
    engine::Random::SetSource(nullptr);
    EXPECT_TRUE(before.x == after.x && before.y == after.y && before.z == after.z && before.w == after.w);
}

TEST_F(RewardMakerTest, OwnedPicksSkipIdsWithoutRowsAndTattoosStayInRange)
{
    // With no guns owned there is nothing to pick from, and the result is null.
    EXPECT_EQ(maker.GetARandomAlreadyHasGunData(), nullptr);
    const auto gun = AddGunRow(1, 1, 1, 1, 1);
    OwnGun(1);
    OwnGun(99);
    // Gun 99 is owned but has no row. If it could be picked, about half the draws would return
    // null, so twenty hits in a row are very unlikely to be luck.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(maker.GetARandomAlreadyHasGunData(), gun);
    for (int draw = 0; draw < 300; ++draw) {
        const int id = maker.GetARandomTattoCardID();
        EXPECT_TRUE(id >= 1 && id <= 43) << id;
    }
}

}  // namespace
