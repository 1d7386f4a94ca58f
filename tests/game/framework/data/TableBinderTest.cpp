/*
 * Checks how parsed tables become typed records. Text goes through Parse into a DataTable and on
 * to TableBinder's Fill, which matches header names to the fields a record lists in VisitFields.
 * The list form appends rows and accepts short ones; the map form stores records under their row
 * key and needs every cell. Both return nothing on success, or the TableError that stopped them.
 */
#include "game/framework/data/TableBinder.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/StageMissionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
// A record with an alternate spelling of one column, as readers accept where two documents spell a key
// differently.
struct AliasRecord
{
    int Id = 0;
    float JumpHight = 0.0f;

    // Hands out pointers to members, not values, so one static listing serves every object of the
    // type.
    template <class Visitor>
    static void VisitFields(Visitor&& visit)
    {
        visit(FieldName("Id"), &AliasRecord::Id);
        visit(FieldName("JumpHight", "JumpHeight"), &AliasRecord::JumpHight);
    }
};
}  // namespace game

namespace {

using game::DataTable;
using game::GunData;
using game::TableBinder;
using game::TableError;

// On a parse error std::get throws, so a badly written test text ends the test at once. The fixed
// table name shows up in the error descriptions compared below.
DataTable Parse(std::string_view text)
{
    auto parsed = DataTable::Parse("Datas/GunData", text);
    return std::get<DataTable>(parsed);
}

// Ends with a line break so that rows can be appended directly. It names all the columns even for
// tests with short rows, because a column missing from the header is an error of its own.
constexpr const char* GunHeader =
    "ID,GunName,Firepower,Ammunition,CriticalStrike,Accuracy,ReloadTime,WeaponTypeEnum,ShotSpeed,Star,Price,Recoil,"
    "ShowName\n";

TEST(TableBinder, FillsEveryFieldFromItsColumnWhateverTheColumnOrder)
{
    // Matching by position would put "Ranger AR" into ID, so this passes only if cells are found
    // by header name. The row stops after five of the thirteen columns, which the list form
    // allows.
    const DataTable table = Parse(
        "ShowName,ID,WeaponTypeEnum,Firepower,Ammunition,GunName,CriticalStrike,Accuracy,ReloadTime,ShotSpeed,Star,"
        "Price,Recoil\nRanger AR,7,Rifle,28.5,30\n");
    std::vector<GunData> guns;
    ASSERT_EQ(TableBinder<GunData>::Fill(table, guns), std::nullopt);
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0].ID, 7);
    EXPECT_EQ(guns[0].ShowName, "Ranger AR");
    EXPECT_EQ(guns[0].WeaponTypeEnum, game::WeaponTypeEnum::Rifle);
    EXPECT_FLOAT_EQ(guns[0].Firepower, 28.5f);
    EXPECT_EQ(guns[0].Ammunition, 30);
}

TEST(TableBinder, ColumnsMissingFromARowKeepConstructorValues)
{
    // The row ends after Firepower, so the ten later columns have no cell. WeaponTypeEnum then
    // stays at Psitol, the value a new GunData starts with.
    const DataTable table = Parse(std::string(GunHeader) + "3,SMG3,12.5\n");
    std::vector<GunData> guns;
    ASSERT_EQ(TableBinder<GunData>::Fill(table, guns), std::nullopt);
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0].GunName, "SMG3");
    EXPECT_FLOAT_EQ(guns[0].Firepower, 12.5f);
    EXPECT_EQ(guns[0].Ammunition, 0);
    EXPECT_EQ(guns[0].WeaponTypeEnum, game::WeaponTypeEnum::Psitol);
    EXPECT_EQ(guns[0].ShowName, "");
}

TEST(TableBinder, FillingTwiceAppendsTheRowsAgain)
{
    const DataTable table = Parse(std::string(GunHeader) + "1,a\n2,b\n");
    std::vector<GunData> guns;
    ASSERT_EQ(TableBinder<GunData>::Fill(table, guns), std::nullopt);
    // Fill neither clears the list nor looks for ids already in it: the ids end up as 1, 2, 1, 2.
    // A caller that reloads a table has to empty the list first.
    ASSERT_EQ(TableBinder<GunData>::Fill(table, guns), std::nullopt);
    ASSERT_EQ(guns.size(), 4u);
    EXPECT_EQ(guns[2].ID, 1);
    EXPECT_EQ(guns[3].GunName, "b");
}

struct EnumCellCase
{
    const char* cell;
    std::optional<game::GameEnum> expected;  // none: the cell stops the fill
};

class EnumCellTest : public ::testing::TestWithParam<EnumCellCase>
{};

TEST_P(EnumCellTest, ReadsMemberNamesInExactCaseAndMemberNumbers)
{
    // The tested cell sits in the second column, which is why an error has to name column 2.
    const DataTable table = Parse(std::string("Id,StageType\n1,") + GetParam().cell + "\n");
    std::vector<game::StageMissionData> rows;
    const auto error = TableBinder<game::StageMissionData>::Fill(table, rows);
    if (GetParam().expected) {
        ASSERT_EQ(error, std::nullopt) << error->Describe();
        EXPECT_EQ(rows.at(0).StageType, *GetParam().expected);
    } else {
        ASSERT_NE(error, std::nullopt);
        EXPECT_EQ(error->column, 2);
        // The row with the bad cell is not added half filled.
        EXPECT_TRUE(rows.empty());
    }
}

// Blanks around a member name are ignored but its case counts. The number 5 is taken as a member,
// while 8 and an empty cell are refused. An empty cell is not the same as a missing one, which
// would keep the starting value.
INSTANTIATE_TEST_SUITE_P(TableBinder, EnumCellTest,
                         ::testing::Values(EnumCellCase{"ZOMBIE_MODE", game::GameEnum::ZOMBIE_MODE},
                                           EnumCellCase{"CHICKEN_MODE", game::GameEnum::CHICKEN_MODE},
                                           EnumCellCase{"5", game::GameEnum::SPDEFENCE_MODE},
                                           EnumCellCase{"zombie_mode", std::nullopt},
                                           EnumCellCase{" ZOMBIE_MODE ", game::GameEnum::ZOMBIE_MODE},
                                           EnumCellCase{"8", std::nullopt}, EnumCellCase{"", std::nullopt}));

struct BadCellCase
{
    const char* row;
    int column;
    const char* words;
};

class BadCellTest : public ::testing::TestWithParam<BadCellCase>
{};

// The fill stops at the bad cell, naming its line and column; the rows before it stay in the list.
TEST_P(BadCellTest, StopsTheFillAndKeepsEarlierRows)
{
    const DataTable table =
        Parse("ID,GunName,Firepower,WeaponTypeEnum,Ammunition,CriticalStrike,Accuracy,ReloadTime,ShotSpeed,Star,Price,"
              "Recoil,ShowName\n1,a,2.5,Rifle\n" +
              std::string(GetParam().row) + "\n3,c,1,Rifle\n");
    std::vector<GunData> guns;
    const auto error = TableBinder<GunData>::Fill(table, guns);
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->column, GetParam().column);
    EXPECT_NE(error->message.find(GetParam().words), std::string::npos) << error->message;
    // One record means that neither the bad row nor the good row after it was added.
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0].ID, 1);
}

// Numbers have to fit as a whole: 2.5 is refused for the integer ID, not cut to 2, and 1.5.1 is
// refused, not read as 1.5. An empty number cell is an error as well, not a zero.
INSTANTIATE_TEST_SUITE_P(
    TableBinder, BadCellTest,
    ::testing::Values(BadCellCase{"2,b,,Rifle", 3, "Firepower"}, BadCellCase{"x,b,1,Rifle", 1, "ID must be an integer"},
                      BadCellCase{"2.5,b,1,Rifle", 1, "\"2.5\""}, BadCellCase{"2,b,1,5", 4, "WeaponTypeEnum"},
                      BadCellCase{"2,b,1,rifle", 4, "\"rifle\""}, BadCellCase{"2,b,1.5.1,Rifle", 3, "a number"}));

TEST(TableBinder, AHeaderWithoutAColumnOfTheRecordStopsEitherFill)
{
    const DataTable table = Parse("ID,GunName,Ammunition\n1,a,30\n");
    std::vector<GunData> guns;
    const auto error = TableBinder<GunData>::Fill(table, guns);
    ASSERT_NE(error, std::nullopt);
    // Several columns are missing, but the error names just Firepower, and its text gives a line
    // without a column. The row is not added, although its three cells fit the header.
    EXPECT_EQ(error->Describe(), "Datas/GunData line 1: the header has no column Firepower");
    EXPECT_TRUE(guns.empty());

    std::map<std::string, GunData> byKey;
    EXPECT_NE(TableBinder<GunData>::Fill(table, byKey), std::nullopt);
    EXPECT_TRUE(byKey.empty());
}

TEST(TableBinder, KeyedFillNeedsEveryCellTakesMembersByNumberAndRefusesAKeyTwice)
{
    std::map<std::string, game::StageMissionData> byKey;
    // The map key is the text of the key cell, "4", while the StageType cell 4 is read as a member
    // number.
    ASSERT_EQ(TableBinder<game::StageMissionData>::Fill(Parse("Id,StageType\n4,4\n"), byKey), std::nullopt);
    EXPECT_EQ(byKey.at("4").StageType, game::GameEnum::DEATH_MODE);

    struct Fault
    {
        const char* text;
        int line;
        const char* words;
    };
    const Fault faults[] = {{"Id,StageType\n5,DEATH_MODE\n", 2, "StageType"},  // member names: the list form only
                            {"Id,StageType\n5,4\n6\n", 3, "StageType"},
                            {"Id,StageType\n4,1\n", 2, "already in the map"}};
    for (const Fault& fault : faults) {
        // Each case works on a fresh copy, so whatever a stopped fill leaves behind cannot reach
        // the next case.
        auto filled = byKey;
        const auto error = TableBinder<game::StageMissionData>::Fill(Parse(fault.text), filled);
        ASSERT_NE(error, std::nullopt) << fault.text;
        EXPECT_EQ(error->line, fault.line) << fault.text;
        EXPECT_NE(error->message.find(fault.words), std::string::npos) << error->message;
        // A refused key does not overwrite: the third text would otherwise have changed entry 4 to
        // member 1.
        EXPECT_EQ(filled.at("4").StageType, game::GameEnum::DEATH_MODE) << fault.text;
    }
}

TEST(TableBinder, AcceptsTheAlternateSpellingOfAColumn)
{
    std::vector<game::AliasRecord> rows;
    // The header uses the second spelling given to FieldName, and the value still lands in
    // JumpHight.
    ASSERT_EQ(TableBinder<game::AliasRecord>::Fill(Parse("Id,JumpHeight\n1,0.5\n"), rows), std::nullopt);
    EXPECT_FLOAT_EQ(rows.at(0).JumpHight, 0.5f);
}

}  // namespace
