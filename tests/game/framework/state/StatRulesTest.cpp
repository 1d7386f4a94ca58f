/*
 * Checks the arithmetic behind player, gun and skill stats, the sorting of the two equipment bags
 * and the reads of missing records. Each test adds table rows to a facade that has not started,
 * writes the matching owned records into the save, and then asks the facade for the result. A stat
 * is built in layers: the row's value, the growth from rank or level, then equipment, with wear
 * and stars applied to a gun's final value. Both halves matter, since a gun needs a table row and
 * an owned record under the same id.
 */
#include "game/framework/save/IOHelper.h"
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using game::EquipEnum;
using game::WeaponEquipEnum;

class StatRulesTest : public state_test::StateFixture
{
protected:
    // Puts the value into the one stat that the kind contributes, so a test can name a piece by
    // kind and number; for None the value is ignored. Strengthen is a percentage on top: 10 with
    // 25 counts as 12.5 before rounding.
    static std::shared_ptr<game::EquipData> Equip(EquipEnum kind, float value, float strengthen = 0.0f)
    {
        auto item = std::make_shared<game::EquipData>();
        item->EquipEnum = kind;
        item->Strengthen = strengthen;
        switch (kind) {
        case EquipEnum::Helmet:
        case EquipEnum::Glass:
            item->Defence = value;
            break;
        case EquipEnum::Shoe:
            item->MoveSpeed = value;
            break;
        case EquipEnum::BodyArmor:
        case EquipEnum::Medicine:
            item->Health = value;
            break;
        case EquipEnum::Glove:
            item->Damage = value;
            break;
        case EquipEnum::None:
            break;
        }
        return item;
    }

    static std::shared_ptr<game::WeaponEquipData> Attachment(WeaponEquipEnum kind, float value)
    {
        auto item = std::make_shared<game::WeaponEquipData>();
        item->WeaponEquipEnum = kind;
        switch (kind) {
        case WeaponEquipEnum::Bullet:
            item->Damage = value;
            break;
        case WeaponEquipEnum::Clip:
            // The clip's stat is a whole number, so a fraction in the value would be cut off.
            item->Bullet = static_cast<int>(value);
            break;
        case WeaponEquipEnum::Barrel:
            item->Critc = value;
            break;
        case WeaponEquipEnum::Mirror:
            item->Accurate = value;
            break;
        }
        return item;
    }

    // Duration and range are the same for each row, which lets the test show that levels leave
    // them alone. The grade is the percentage that one level is worth.
    std::shared_ptr<game::SkillData> AddSkillRow(int id, game::SkillTypeEnum type, int grade, float damage, float cd)
    {
        auto row = std::make_shared<game::SkillData>();
        row->ID = id;
        row->SkillTypeEnum = type;
        row->Grade = grade;
        row->Damage = damage;
        row->CD = cd;
        row->Duration = 4.0f;
        row->Range = 6.0f;
        manager->m_skillDatas.push_back(row);
        return row;
    }
};

// Rank 10 adds a tenth to each base stat, while equipment is rounded piece by piece and added
// afterwards.
TEST_F(StatRulesTest, PlayerStatsGrowWithRankAndRoundedWornEquipment)
{
    auto& player = Save().PlayerData;
    player.PlayerHp = 100.0f;
    player.PlayerDefense = 20.0f;
    player.PlayerMoveSpeed = 100.0f;
    player.PlayerDamager = 50.0f;
    Save().RankBestLevel = 10;
    // Halves round to the even neighbour. The empty slot and the piece of kind None must add
    // nothing.
    player.PlayerEquipEquipDic = game::OrderedMap<EquipEnum, std::shared_ptr<game::EquipData>>{
        {EquipEnum::Helmet, Equip(EquipEnum::Helmet, 10.0f, 25.0f)},     // 12.5 rounds to 12
        {EquipEnum::Glass, Equip(EquipEnum::Glass, 7.0f, 50.0f)},        // 10.5 rounds to 10
        {EquipEnum::Shoe, Equip(EquipEnum::Shoe, 15.0f, 10.0f)},         // 16.5 rounds to 16
        {EquipEnum::Medicine, Equip(EquipEnum::Medicine, 30.0f, 5.0f)},  // 31.5 rounds to 32
        {EquipEnum::Glove, nullptr},
        {EquipEnum::None, Equip(EquipEnum::None, 0.0f)},
    };

    const game::PlayerPropValue ranked{110.0f, 22.0f, 110.0f, 55.0f};
    EXPECT_EQ(manager->GetPlayerPropValue(), ranked);
    // Defence is 12 + 10 = 22; rounding only the sum of 12.5 and 10.5 would give 23. Damage stays
    // 0 because the glove slot is empty.
    const game::PlayerPropValue added{32.0f, 22.0f, 16.0f, 0.0f};
    EXPECT_EQ(manager->GetPlayerEquipAddPropValue(), added);
    // A plain sum, so rank does not raise equipment: health is 110 + 32 = 142.
    EXPECT_EQ(manager->GetPlayerFinalPropValue(), ranked + added);
}

TEST_F(StatRulesTest, GunLevelRaisesStatsAndRoundsAmmunitionHalfToEven)
{
    struct Case
    {
        int ammunition;
        int level;
        int expected;
    };
    // A level is worth 2 percent, and the gain is rounded rather than the total. At level 5, 25
    // gains 2.5, which rounds to 2 and gives 27, and 35 gains 3.5, which rounds to 4 and gives 39;
    // rounding the totals 27.5 and 38.5 would give 28 and 38.
    const Case cases[] = {{30, 5, 33}, {25, 5, 27}, {30, 0, 30}, {35, 5, 39} /* 3.5 rounds to 4 */};
    int id = 1;
    for (const Case& c : cases) {
        // Rows pile up on the facade during the loop, so each case takes an id of its own.
        AddGunRow(id, 100.0f, c.ammunition, 10.0f, 50.0f);
        OwnGun(id, c.level);
        EXPECT_EQ(manager->GetGunPropValueByID(id).ammunition, c.expected) << c.ammunition << " at " << c.level;
        ++id;
    }
    // Gun 1 is the first case, 30 rounds at level 5. The stats other than ammunition keep their
    // fractions.
    const game::GunPropValue levelFive = manager->GetGunPropValueByID(1);
    EXPECT_FLOAT_EQ(levelFive.firepower, 110.0f);
    EXPECT_FLOAT_EQ(levelFive.criticalStrike, 11.0f);
    EXPECT_FLOAT_EQ(levelFive.accuracy, 55.0f);
    EXPECT_EQ(levelFive.shotRate, 0.0f);
    EXPECT_EQ(levelFive.recoil, 0.0f);
}

// The percentages apply to the stats after the level bonus: 15 percent of 110 is 16.5, while 15
// percent of the row's 100 would be 15 and fail here.
TEST_F(StatRulesTest, AttachmentsAddRoundedPercentsOfTheLevelledStats)
{
    AddGunRow(1, 100.0f, 30, 10.0f, 50.0f);
    const auto gun = OwnGun(1, 5);  // 110 firepower, 33 ammunition, 11 critical, 55 accuracy
    gun->WeaponEquipEquipDic = game::OrderedMap<int, std::shared_ptr<game::WeaponEquipData>>{
        {0, Attachment(WeaponEquipEnum::Bullet, 15.0f)},  // 16.5 -> 16
        {1, Attachment(WeaponEquipEnum::Clip, 50.0f)},    // 16.5 -> 16
        {2, Attachment(WeaponEquipEnum::Barrel, 50.0f)},  // 5.5 -> 6
        {3, nullptr},
    };
    const game::GunPropValue added = manager->GetGunEquipAddPropValueByID(1);
    EXPECT_FLOAT_EQ(added.firepower, 16.0f);
    EXPECT_EQ(added.ammunition, 16);
    EXPECT_FLOAT_EQ(added.criticalStrike, 6.0f);
    // No Mirror is attached, so accuracy gets no bonus.
    EXPECT_FLOAT_EQ(added.accuracy, 0.0f);

    // Levelled stats plus attachments: 110 + 16, 33 + 16, 11 + 6 and 55 + 0.
    const game::GunPropValue total = manager->GetGunFinalPropValueByID(1);
    EXPECT_FLOAT_EQ(total.firepower, 126.0f);
    EXPECT_EQ(total.ammunition, 49);
    EXPECT_FLOAT_EQ(total.criticalStrike, 17.0f);
    EXPECT_FLOAT_EQ(total.accuracy, 55.0f);
}

TEST_F(StatRulesTest, WearAboveTenCutsFirepowerAndStarsCutRecoil)
{
    struct Case
    {
        int wastage;
        int star;
        float firepower;
        float recoil;
    };
    // Each point of wear above 10 costs 2 percent of firepower, so 50 costs 80 percent and leaves
    // 20. Each star takes a tenth off the recoil of 2, so three leave 1.4 and ten leave none.
    const Case cases[] = {{10, 0, 100.0f, 2.0f}, {11, 3, 98.0f, 1.4f}, {50, 10, 20.0f, 0.0f}, {0, 1, 100.0f, 1.8f}};
    int id = 1;
    for (const Case& c : cases) {
        const auto row = AddGunRow(id, 100.0f, 30, 10.0f, 50.0f);
        // The facade holds the same row object, so values set after AddGunRow still count.
        row->Star = c.star;
        row->Recoil = 2.0f;
        row->ShotSpeed = 0.1f;
        OwnGun(id, 0, c.wastage);
        const game::GunPropValue value = manager->GetGunFinalPropValueByID(id);
        EXPECT_FLOAT_EQ(value.firepower, c.firepower) << "wear " << c.wastage;
        // A fixed tolerance, because with ten stars the expected value is 0 and a tiny float
        // remainder would fail a comparison in relative steps.
        EXPECT_NEAR(value.recoil, c.recoil, 1e-6f) << "star " << c.star;
        EXPECT_FLOAT_EQ(value.shotRate, 0.1f);
        EXPECT_EQ(value.ammunition, 30);
        ++id;
    }
}

TEST_F(StatRulesTest, MaximaComeFromTheRanges)
{
    // The facade has not started and so has loaded no ranges; default ones are supplied here.
    manager->WeaponPropRange = std::make_shared<game::WeaponPropRange>();
    manager->PlayerPropRange = std::make_shared<game::PlayerPropRange>();
    // No row has this id, which shows that the maxima do not depend on the gun.
    const game::GunPropValue gunMax = manager->GetGunPropMaxValueByID(12345);
    EXPECT_EQ(gunMax.firepower, 2500.0f);
    EXPECT_EQ(gunMax.ammunition, 300);
    EXPECT_EQ(gunMax.criticalStrike, 300.0f);
    EXPECT_EQ(gunMax.accuracy, 100.0f);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(manager->GetPlayerPropMaxValue(), (game::PlayerPropValue{2500.0f, 90.0f, 200.0f, 2000.0f}));
}

TEST_F(StatRulesTest, SkillLevelsRaiseDamageOrCompoundTheCooldown)
{
    using game::SkillTypeEnum;
    AddSkillRow(1, SkillTypeEnum::Freeze, 10, 100.0f, 20.0f);
    AddSkillRow(2, SkillTypeEnum::Grenade, 10, 100.0f, 20.0f);
    AddSkillRow(3, SkillTypeEnum::Needle, 10, 100.0f, 20.0f);
    AddSkillRow(4, SkillTypeEnum::Shield, 10, 100.0f, 20.0f);  // not owned
    Save().SaveSkillDataDic = game::OrderedMap<int, std::shared_ptr<game::SaveSkillData>>{
        {1, std::make_shared<game::SaveSkillData>(3, 1)},
        {2, std::make_shared<game::SaveSkillData>(3, 1)},
        {3, std::make_shared<game::SaveSkillData>(1, 1)},
    };
    struct Case
    {
        int skill;
        game::SkillPropValue expected;
    };
    // Level 1 is the starting point, so level 3 means two steps of 10 percent. Freeze shortens its
    // cooldown step by step, 20 * 0.9 * 0.9 = 16.2. Grenade adds its steps to the damage, 100 + 2
    // * 10 = 120, where compounding would give 121. Needle at level 1 and the unowned Shield show
    // the row's own values.
    const Case cases[] = {
        {1, {100.0f, 16.2f, 4.0f, 6.0f}},
        {2, {120.0f, 20.0f, 4.0f, 6.0f}},
        {3, {100.0f, 20.0f, 4.0f, 6.0f}},
        {4, {100.0f, 20.0f, 4.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        const game::SkillPropValue value = manager->GetSkillPropValueByID(c.skill);
        EXPECT_FLOAT_EQ(value.damage, c.expected.damage) << c.skill;
        EXPECT_FLOAT_EQ(value.cd, c.expected.cd) << c.skill;
        EXPECT_EQ(value.duration, c.expected.duration);
        EXPECT_EQ(value.range, c.expected.range);
    }
}

// Kind decides first, so a helmet worth 10 stands before a glove worth 500; inside a kind the
// larger value after strengthening comes first.
TEST_F(StatRulesTest, EquipmentBagSortsByKindThenEffectiveValueAndDropsEmpties)
{
    const auto helmetWeak = Equip(EquipEnum::Helmet, 10.0f);
    const auto helmetStrengthened = Equip(EquipEnum::Helmet, 10.0f, 30.0f);  // 13 beats 12
    const auto helmetStrong = Equip(EquipEnum::Helmet, 12.0f);
    const auto shoe = Equip(EquipEnum::Shoe, 50.0f);
    const auto glove = Equip(EquipEnum::Glove, 500.0f);
    // An item of kind None is still an item: it sorts last but is kept, unlike the null entries.
    const auto none = Equip(EquipEnum::None, 0.0f);
    Save().PlayerData.PlayerSpaceEquipList = std::vector<std::shared_ptr<game::EquipData>>{
        nullptr, glove, helmetWeak, nullptr, none, shoe, nullptr, helmetStrong, helmetStrengthened};
    manager->FreshPlayerSpaceEquipList();
    const std::vector<std::shared_ptr<game::EquipData>> expected = {
        helmetStrengthened, helmetStrong, helmetWeak, shoe, glove, none};
    // Shared pointers compare by address, so the bag must hold the very same items, not copies.
    EXPECT_EQ(*Save().PlayerData.PlayerSpaceEquipList, expected);
}

// The same rule for attachments: the Bullet of 1 precedes both clips, and the clip of 40 precedes
// the clip of 5.
TEST_F(StatRulesTest, AttachmentBagSortsByKindThenStatAndDropsEmpties)
{
    const auto mirror = Attachment(WeaponEquipEnum::Mirror, 30.0f);
    const auto clipSmall = Attachment(WeaponEquipEnum::Clip, 5.0f);
    const auto clipBig = Attachment(WeaponEquipEnum::Clip, 40.0f);
    const auto bullet = Attachment(WeaponEquipEnum::Bullet, 1.0f);
    Save().PlayerData.PlayerSpaceWeaponEquipList =
        std::vector<std::shared_ptr<game::WeaponEquipData>>{mirror, nullptr, clipSmall, bullet, clipBig, nullptr};
    manager->FreshPlayerSpaceWeaponEquipList();
    const std::vector<std::shared_ptr<game::WeaponEquipData>> expected = {bullet, clipBig, clipSmall, mirror};
    EXPECT_EQ(*Save().PlayerData.PlayerSpaceWeaponEquipList, expected);
}

// Each bag holds a single item, so there is no pair to compare and the kind must be checked even
// then. The values 17 and -1 lie beyond either end of the enum.
TEST_F(StatRulesTest, AKindOutsideItsEnumIsRefusedWhenSorting)
{
    auto odd = Equip(EquipEnum::Helmet, 1.0f);
    odd->EquipEnum = static_cast<EquipEnum>(17);
    Save().PlayerData.PlayerSpaceEquipList = std::vector<std::shared_ptr<game::EquipData>>{odd};
    EXPECT_THROW(manager->FreshPlayerSpaceEquipList(), std::out_of_range);

    auto oddAttachment = Attachment(WeaponEquipEnum::Clip, 1.0f);
    oddAttachment->WeaponEquipEnum = static_cast<WeaponEquipEnum>(-1);
    Save().PlayerData.PlayerSpaceWeaponEquipList = std::vector<std::shared_ptr<game::WeaponEquipData>>{oddAttachment};
    EXPECT_THROW(manager->FreshPlayerSpaceWeaponEquipList(), std::out_of_range);
}

}  // namespace

namespace {

// A save whose owned-gun map is of the wrong type still names guns 1 and 2 as equipped: the balance step owns them
// again. A gun named without its record (a table row but not owned, owned but no table row) must read its stats as 0
// with an error line, not dereference the missing record.
TEST_F(StatRulesTest, StatsOfAGunOrSkillWithoutItsRecordReadAsZeroWithAnErrorLine)
{
    // The text in place of the map must not make the whole read fail: a save still comes back,
    // with its equipped guns named.
    auto read = game::IOHelper::DeserializeObject<game::SaveData>(
        R"({"SaveGunDataDic": "broken", "PlayerData": {"MainWeapon": 1, "SubWeapon": 2}})");
    ASSERT_NE(read, nullptr);
    Save() = std::move(*read);
    for (const int id : {1, 2, 3, 4})
        AddGunRow(id, 100.0f, 30, 10.0f, 50.0f);
    // Called by hand because no frame runs here; the rows for the guns are already in place.
    manager->FirstBalanceSaveData();
    for (const int id : {1, 2}) {
        // Emptied for each id, so an error logged for one gun cannot decide the check for another.
        log.Clear();
        EXPECT_FLOAT_EQ(manager->GetGunPropValueByID(id).firepower, 100.0f) << id;
        EXPECT_FALSE(log.HasError("The gun " + std::to_string(id))) << id;
    }
    OwnGun(7);  // owned, but no table row

    for (const int id : {4, 7}) {
        log.Clear();
        EXPECT_FLOAT_EQ(manager->GetGunPropValueByID(id).firepower, 0.0f) << id;
        EXPECT_EQ(manager->GetGunEquipAddPropValueByID(id).ammunition, 0) << id;
        EXPECT_FLOAT_EQ(manager->GetGunFinalPropValueByID(id).accuracy, 0.0f) << id;
        // Gun 4 has only a row and gun 7 only a record, and both must be reported.
        EXPECT_TRUE(log.HasError("The gun " + std::to_string(id))) << id;
    }
    EXPECT_FLOAT_EQ(manager->GetSkillPropValueByID(99).damage, 0.0f);
    EXPECT_TRUE(log.HasError("No skill row with the id 99"));
}

}  // namespace
