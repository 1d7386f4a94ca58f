/*
 * Loads static tables through DataManager, both as raw rows and as typed records. CreateData fills
 * a vector and returns an optional error in which nullopt means success; failures are logged as
 * well, with the file and, for a bad cell, its line and column. One typed test covers the shipped
 * tables, and two record types defined here provoke the failures.
 */
#include "game/framework/data/DataManager.h"
#include "engine/core/Resources.h"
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
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {
// Record types whose tables are not shipped: a missing one and a broken one written by the test.
struct NoSuchTable
{
    int Id = 0;

    // Hands the visitor each column name with the member that belongs to it, so that generic code
    // can fill a record without knowing its type.
    template <class Visitor>
    static void VisitFields(Visitor&& visit)
    {
        visit(FieldName("Id"), &NoSuchTable::Id);
    }
};
struct BrokenTable : NoSuchTable
{
    float Hp = 0.0f;

    // Hides the version of the base, so the inherited Id has to be listed again. Its member
    // pointer has the type of the base, int NoSuchTable::*, which a visitor has to accept.
    template <class Visitor>
    static void VisitFields(Visitor&& visit)
    {
        visit(FieldName("Id"), &BrokenTable::Id);
        visit(FieldName("Hp"), &BrokenTable::Hp);
    }
};
}  // namespace game

namespace {

class DataManagerTest : public testing_support::EngineFixture
{};

// The suite runs once for each type in ShippedRecords, so a further table is covered by adding its
// record type to that list.
template <class T>
class ShippedTableTest : public DataManagerTest
{};

using ShippedRecords = ::testing::Types<game::EventData, game::IOSEventData, game::GunData, game::EquipData,
                                        game::SkillData, game::WeaponEquipData, game::ZombieData, game::ZombieSkillData,
                                        game::SingleModeData, game::ZombieModeData, game::StageMissionData,
                                        game::LevelGiftData, game::LanguageData, game::MatchSceneData>;
TYPED_TEST_SUITE(ShippedTableTest, ShippedRecords);

// The game's own loader accepts every shipped table.
TYPED_TEST(ShippedTableTest, LoadsWithoutError)
{
    std::vector<TypeParam> rows;
    const auto error = game::DataManager::Instance()->CreateData(rows);
    // The message is evaluated only when the assertion fails, so Describe is not called on an
    // empty optional.
    ASSERT_EQ(error, std::nullopt) << error->Describe();
    EXPECT_FALSE(rows.empty());
    EXPECT_FALSE(this->log.HasError("Static table"));
}

TEST_F(DataManagerTest, LoadDataKeepsTheFileOrderOfRows)
{
    // The name is given without a folder; the table reports it with Datas/ in front.
    const auto table = game::DataManager::Instance()->LoadData("MatchSceneData");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->GetFile(), "Datas/MatchSceneData");
    // Stops the test here if rows are missing, before they are read by index.
    ASSERT_GE(table->GetRows().size(), 2u);
    EXPECT_EQ(table->GetRows()[0].GetKey(), "1");
    EXPECT_EQ(table->GetRows()[1].GetKey(), "2");
}

TEST_F(DataManagerTest, EnumCellsOfShippedTablesReadAsTheirMembers)
{
    std::vector<game::StageMissionData> missions;
    ASSERT_EQ(game::DataManager::Instance()->CreateData(missions), std::nullopt);
    // Found by its Id and not by position, so the row may move within the file.
    const auto zombie = std::ranges::find(missions, 1, &game::StageMissionData::Id);
    ASSERT_NE(zombie, missions.end());
    EXPECT_EQ(static_cast<int>(zombie->StageType), 1);  // "ZOMBIE_MODE"

    std::vector<game::GunData> guns;
    ASSERT_EQ(game::DataManager::Instance()->CreateData(guns), std::nullopt);
    const auto first = std::ranges::find(guns, 1, &game::GunData::ID);
    ASSERT_NE(first, guns.end());
    EXPECT_EQ(static_cast<int>(first->WeaponTypeEnum), 2);  // "Rifle"
}

TEST_F(DataManagerTest, MissingTableIsAnErrorNamingItsAsset)
{
    std::vector<game::NoSuchTable> rows;
    const auto error = game::DataManager::Instance()->CreateData(rows);
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->file, "Datas/NoSuchTable");
    EXPECT_TRUE(log.HasError("Datas/NoSuchTable"));
    // LoadData reports the same failure through an empty optional and returns no error object.
    EXPECT_FALSE(game::DataManager::Instance()->LoadData("NoSuchTable").has_value());
}

TEST_F(DataManagerTest, BadCellIsLoggedWithFileLineAndColumn)
{
    const std::filesystem::path previousRoot = engine::Resources::GetAssetsRoot();
    std::filesystem::create_directories(DataDir() / "assets" / "Datas");
    std::ofstream(DataDir() / "assets" / "Datas" / "BrokenTable.csv") << "Id,Hp\n1,10\n2,1O\n";
    engine::Resources::SetAssetsRoot(DataDir() / "assets");
    std::vector<game::BrokenTable> rows;
    const auto error = game::DataManager::Instance()->CreateData(rows);
    // Put back before the first ASSERT, which would leave the test on failure and let later tests
    // run with the wrong root.
    engine::Resources::SetAssetsRoot(previousRoot);

    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(log.HasError("Datas/BrokenTable line 3, column 2"));
    // The good row stays in the vector and the bad one is not added. A caller therefore has to
    // look at the error, not at whether there are rows.
    EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
