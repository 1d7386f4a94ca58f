/*
 * Holds each shipped table against its RecordSpec. The three tests run once for each entry of
 * AllRecordSpecs and go from coarse to fine: the file loads without format errors and has rows,
 * its header names exactly the expected columns, and its cells convert to their column's kind.
 * Each test loads the table anew, so they share no state and may run in any order.
 */
#include "tests/content/CsvTable.h"
#include "tests/content/RecordColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace content_test {
namespace {

class StaticTable : public ::testing::TestWithParam<RecordSpec>
{};

std::string RecordTableName(const ::testing::TestParamInfo<RecordSpec>& info) { return std::string(info.param.table); }

TEST_P(StaticTable, LoadsWithoutADataError)
{
    const CsvTable table = LoadTable(GetParam().table);
    for (const std::string& error : table.errors)
        ADD_FAILURE() << table.name << ": " << error;
    EXPECT_FALSE(table.rows.empty()) << table.name << " has no rows";
}

TEST_P(StaticTable, HeaderNamesTheRecordPropertiesWithTheKeyFirst)
{
    const RecordSpec& spec = GetParam();
    const CsvTable table = LoadTable(spec.table);
    // Fatal, because header[0] is read next and an absent file comes back without a header.
    ASSERT_FALSE(table.header.empty());
    EXPECT_EQ(table.header[0], spec.columns[0].name);
    std::set<std::string> expected;
    for (const ColumnSpec& column : spec.columns)
        expected.emplace(column.name);
    // Sets make the order of the columns irrelevant; a column named twice would vanish here but is
    // already an error of ParseTable.
    const std::set<std::string> actual(table.header.begin(), table.header.end());
    EXPECT_EQ(actual, expected);
}

// An empty cell fails for Int and Float, as both parsers reject it, but passes for Text; enum
// names must match exactly.
bool Converts(const ColumnSpec& column, std::string_view cell)
{
    switch (column.kind) {
    case CellKind::Int:
        return ParseInt(cell).has_value();
    case CellKind::Float:
        return ParseFloat(cell).has_value();
    case CellKind::Enum:
        return std::find(column.members.begin(), column.members.end(), cell) != column.members.end();
    case CellKind::Text:
        return true;
    }
    // Reached only with a value outside the enumerators; it gives each path a return value.
    return false;
}

TEST_P(StaticTable, EveryRowIsCompleteAndEveryCellConverts)
{
    const RecordSpec& spec = GetParam();
    const CsvTable table = LoadTable(spec.table);
    for (const CsvRow& row : table.rows) {
        // Short rows are legal for the reader but leave properties at zero; in shipped data they are mistakes.
        EXPECT_EQ(row.cells.size(), table.header.size()) << spec.table << " line " << row.line;
        // cells[0] exists in each row, as Split returns at least one piece.
        EXPECT_FALSE(row.cells[0].empty()) << spec.table << " line " << row.line << ": empty key";
        for (const ColumnSpec& column : spec.columns) {
            const auto cell = table.Cell(row, column.name);
            // Already reported: a short row by the cell count above, a missing column by the
            // header test.
            if (!cell) continue;
            EXPECT_TRUE(Converts(column, *cell))
                << spec.table << " line " << row.line << ": " << column.name << " \"" << *cell << "\"";
            // The reader does not trim, so a stray blank would become part of a name or key.
            const bool padded = !cell->empty() && (cell->front() == ' ' || cell->back() == ' ');
            // Needed above all for Text, where Converts accepts a padded cell; numbers and enum
            // names with blanks fail there already.
            EXPECT_FALSE(padded) << spec.table << " line " << row.line << ": " << column.name << " \"" << *cell << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Datas, StaticTable, ::testing::ValuesIn(AllRecordSpecs()), RecordTableName);

}  // namespace
}  // namespace content_test
