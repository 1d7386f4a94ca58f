/*
 * Covers the record types that hold one table row each: building one from an id and a list of
 * rows, copying one, and describing one as text. An id constructor searches the given list and
 * copies the fields of the first match, and some types leave a field out. Copy gives a separate
 * object for equipment and attachments, and throws for the record types listed in the typed suite.
 */
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EventData.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/IOSEventData.h"
#include "game/framework/data/LanguageData.h"
#include "game/framework/data/LevelGiftData.h"
#include "game/framework/data/MatchSceneData.h"
#include "game/framework/data/SingleModeData.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/data/StageMissionData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/data/ZombieData.h"
#include "game/framework/data/ZombieModeData.h"
#include "game/framework/data/ZombieSkillData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Tank and Shadow share id 9 and differ in the name alone, so the name shows which row a lookup
// took. Walker stands first so that blindly taking the front row would be noticed.
std::vector<game::ZombieData> ZombieTable()
{
    game::ZombieData walker;
    walker.Id = 1;
    walker.Name = "Walker";
    game::ZombieData tank;
    tank.Id = 9;
    tank.Name = "Tank";
    tank.Hp = 2400.0f;
    tank.Skill = "1&2";
    tank.Level = 5;
    tank.JumpHight = 0.25f;
    game::ZombieData shadow = tank;  // a later row with the same id is never taken
    shadow.Name = "Shadow";
    return {walker, tank, shadow};
}

TEST(ZombieData, IdConstructorCopiesTheFirstRowWithThatIdIndependently)
{
    std::vector<game::ZombieData> table = ZombieTable();
    game::ZombieData body(9, table);
    EXPECT_EQ(body.Name, "Tank");
    EXPECT_FLOAT_EQ(body.Hp, 2400.0f);
    EXPECT_EQ(body.Skill, "1&2");
    EXPECT_EQ(body.Level, 5);
    EXPECT_FLOAT_EQ(body.JumpHight, 0.25f);
    // The record holds its own values: writing 1 here has to leave the table's row at 2400.
    body.Hp = 1.0f;
    EXPECT_FLOAT_EQ(table[1].Hp, 2400.0f);
}

TEST(ZombieData, IdConstructorWithAnUnknownIdLogsAndKeepsZeros)
{
    // The capture is set up before the constructor runs, because the error is logged during
    // construction.
    testing_support::LogCapture log;
    const game::ZombieData body(42, ZombieTable());
    // The requested id is stored even though no row has it, so a nonzero Id does not prove that a
    // row was found.
    EXPECT_EQ(body.Id, 42);
    EXPECT_EQ(body.Name, "");
    EXPECT_TRUE(log.HasError("42"));
}

TEST(EquipData, IdConstructorCopiesEverythingButTheRoll)
{
    game::EquipData helmet;
    helmet.ID = 3;
    helmet.Name = "Helmet3";
    helmet.Defence = 18.0f;
    helmet.Star = 3;
    helmet.Strengthen = 4.0f;
    // Nonzero here, so that the zero expected from the new record shows that the constructor skips
    // this field.
    helmet.RadioValue = 25.0f;
    const game::EquipData made(3, {helmet});
    EXPECT_EQ(made.Name, "Helmet3");
    EXPECT_FLOAT_EQ(made.Defence, 18.0f);
    EXPECT_FLOAT_EQ(made.Strengthen, 4.0f);
    EXPECT_FLOAT_EQ(made.RadioValue, 0.0f);
}

TEST(ZombieSkillData, IdConstructorLeavesTheDescriptionOut)
{
    game::ZombieSkillData heal;
    heal.Id = 1;
    heal.Name = "Heal";
    heal.Cd = 12.0f;
    heal.Args = "30&1.5";
    // Filled in so that the empty text expected below can come only from the constructor leaving
    // it out.
    heal.Desc = "Restores health";
    const game::ZombieSkillData made(1, {heal});
    EXPECT_EQ(made.Name, "Heal");
    EXPECT_FLOAT_EQ(made.Cd, 12.0f);
    EXPECT_EQ(made.Args, "30&1.5");
    EXPECT_EQ(made.Desc, "");
}

TEST(DataModelCopy, EquipmentAndAttachmentsCopyIndependently)
{
    game::EquipData glove;
    glove.Name = "Glove2";
    glove.Damage = 300.0f;
    glove.EquipEnum = game::EquipEnum::Glove;
    const auto copy = glove.Copy<game::EquipData>();
    EXPECT_EQ(copy->Name, "Glove2");
    EXPECT_EQ(copy->EquipEnum, game::EquipEnum::Glove);
    copy->Damage = 1.0f;
    EXPECT_FLOAT_EQ(glove.Damage, 300.0f);

    game::WeaponEquipData clip;
    clip.Bullet = 25;
    clip.WeaponEquipEnum = game::WeaponEquipEnum::Clip;
    const auto clipCopy = clip.Copy<game::WeaponEquipData>();
    EXPECT_EQ(clipCopy->Bullet, 25);
    clipCopy->Bullet = 0;
    EXPECT_EQ(clip.Bullet, 25);
}

// The test below runs once for each listed type. A record whose Copy starts to work has to leave
// the list, or its run fails.
template <class T>
class NotCopyableRecordTest : public ::testing::Test
{};
using NotCopyableRecords =
    ::testing::Types<game::EventData, game::GunData, game::IOSEventData, game::LanguageData, game::LevelGiftData,
                     game::MatchSceneData, game::SingleModeData, game::SkillData, game::StageMissionData,
                     game::ZombieData, game::ZombieModeData, game::ZombieSkillData>;
TYPED_TEST_SUITE(NotCopyableRecordTest, NotCopyableRecords);

TYPED_TEST(NotCopyableRecordTest, CopyIsNotImplemented)
{
    const TypeParam record;
    // The type of the record depends on TypeParam, so the word template is needed for the compiler
    // to read the angle bracket as a template argument list.
    EXPECT_THROW(record.template Copy<TypeParam>(), game::NotImplementedError);
}

TEST(RecordText, EquipmentAndAttachmentsDescribeThemselvesWithoutTheRoll)
{
    game::EquipData helmet;
    helmet.ID = 3;
    helmet.Name = "Helmet3";
    helmet.Defence = 18.5f;
    helmet.Star = 3;
    helmet.Level = 2;
    helmet.Strengthen = 12.0f;
    helmet.RadioValue = 25.0f;
    // Fields never set are printed too: numbers as 0 and enums by the name of their starting
    // member, here None and Helmet. The labels have to match letter for letter, including the
    // lower-case level.
    EXPECT_EQ(helmet.ToString(), "ID:3 Name:Helmet3 Defence:18.5 Health:0 MoveSpeed:0 Damage:0 EquipSkillEnum:None "
                                 "Star:3 EquipEnum:Helmet level:2 Strengthen:12");

    game::WeaponEquipData mirror;
    mirror.ID = 19;
    mirror.Name = "Mirror4";
    mirror.Accurate = 35.0f;
    mirror.Star = 4;
    mirror.WeaponEquipEnum = game::WeaponEquipEnum::Mirror;
    // The same value as Accurate, yet the expected text shows 35 once, under Accurate.
    mirror.RadioValue = 35.0f;
    EXPECT_EQ(mirror.ToString(),
              "ID:19 Name:Mirror4 Damage:0 Bullet:0 Accurate:35 Critc:0 Star:4 WeaponEquipEnum:Mirror");
}

}  // namespace
