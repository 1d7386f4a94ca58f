/*
 * Checks how comma-separated text becomes rows of cells, and how text that cannot be a table is
 * turned down with a file, line and column. Tests of good text go through ParseOk, which reports a
 * parse error as a test failure, and compare tables by the cell strings that Cells takes out. The
 * error tests call Parse directly, because there the TableError is the expected result.
 */
#include "game/framework/data/DataTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::DataTable;
using game::TableError;

// ADD_FAILURE does not stop the test, so after a parse error the caller goes on with a
// default-built table.
DataTable ParseOk(std::string_view text)
{
    auto parsed = DataTable::Parse("Datas/Test", text);
    if (auto* error = std::get_if<TableError>(&parsed)) ADD_FAILURE() << error->Describe();
    return std::get_if<DataTable>(&parsed) ? std::get<DataTable>(parsed) : DataTable();
}

// Leaves out the line numbers of the rows, which blank lines shift although the cells stay equal.
std::vector<std::vector<std::string>> Cells(const DataTable& table)
{
    std::vector<std::vector<std::string>> cells;
    for (const DataTable::Row& row : table.GetRows())
        cells.push_back(row.cells);
    return cells;
}

struct LayoutCase
{
    const char* name;
    const char* text;
};

class DataTableLayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

// Line endings, a final line break and blank lines between rows do not change the rows.
TEST_P(DataTableLayoutTest, GivesTheSameRowsAsThePlainText)
{
    const DataTable plain = ParseOk("Id,Name\n1,a\n2,b");
    const DataTable table = ParseOk(GetParam().text);
    EXPECT_EQ(table.GetColumns(), plain.GetColumns());
    EXPECT_EQ(Cells(table), Cells(plain));
}

// In StrayCarriageReturn the carriage return is dropped wherever it stands, not just before a line
// feed: "Na\rme" has to read as Name and "2\r" as 2.
INSTANTIATE_TEST_SUITE_P(DataTable, DataTableLayoutTest,
                         ::testing::Values(LayoutCase{"TrailingLineBreak", "Id,Name\n1,a\n2,b\n"},
                                           LayoutCase{"CrLf", "Id,Name\r\n1,a\r\n2,b\r\n"},
                                           LayoutCase{"StrayCarriageReturn", "Id,Na\rme\n1,a\n2\r,b"},
                                           LayoutCase{"BlankLines", "Id,Name\n\n1,a\n\n\n2,b\n\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataTable, KeepsCellsUntrimmedAndRowsInFileOrder)
{
    const DataTable table = ParseOk("Id,Name\n9, x \n   \n3,\n");
    ASSERT_EQ(table.GetRows().size(), 3u);
    // A line of blanks is a row whose key is the blanks; an empty last cell stays an empty cell.
    EXPECT_EQ(Cells(table), (std::vector<std::vector<std::string>>{{"9", " x "}, {"   "}, {"3", ""}}));
    EXPECT_EQ(table.GetRows()[1].line, 3);
    // Find points into the table's own rows, so the addresses are compared, not the contents.
    EXPECT_EQ(table.Find("3"), &table.GetRows()[2]);
    EXPECT_EQ(table.Find("4"), nullptr);
}

TEST(DataTable, ShortRowHasNoCellForTheLaterColumns)
{
    const DataTable table = ParseOk("Id,Name,Hp\n1,a\n");
    const DataTable::Row& row = table.GetRows().front();
    EXPECT_EQ(table.Cell(row, "Name"), "a");
    // A column the row is too short for and a column the header lacks both give no value, which
    // differs from the empty text of an empty cell.
    EXPECT_EQ(table.Cell(row, "Hp"), std::nullopt);
    EXPECT_EQ(table.Cell(row, "Nope"), std::nullopt);
}

struct ErrorCase
{
    const char* name;
    const char* text;
    int line;
    int column;
    const char* words;
};

class DataTableErrorTest : public ::testing::TestWithParam<ErrorCase>
{};

TEST_P(DataTableErrorTest, NamesTheLineAndColumn)
{
    const ErrorCase& c = GetParam();
    auto parsed = DataTable::Parse("Datas/Test", c.text);
    const TableError* error = std::get_if<TableError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->file, "Datas/Test");
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    EXPECT_NE(error->message.find(c.words), std::string::npos) << error->message;
    EXPECT_NE(error->Describe().find("Datas/Test line " + std::to_string(c.line)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(DataTable, DataTableErrorTest,
                         ::testing::Values(ErrorCase{"DuplicateKey", "Id,Name\n1,a\n2,b\r\n\n1,c\n", 5, 1, "\"1\""},
                                           ErrorCase{"MoreCellsThanHeader", "Id,Name\n1,a\n2,b,c\n", 3, 3, "3 cells"},
                                           ErrorCase{"DuplicateColumn", "Id,Name,Hp,Name\n1,a\n", 1, 4, "\"Name\""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
