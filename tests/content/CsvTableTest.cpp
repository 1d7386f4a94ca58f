/*
 * Pins down the table reader on short texts held in memory, without touching the assets folder.
 * One parameterized suite feeds whole tables to ParseTable and compares row keys and errors,
 * another converts single cells with both number parsers, and the plain tests cover cell lookup
 * and splitting.
 */
#include "tests/content/CsvTable.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

// One table text with the outcome it must give; a text may hold one fault at most, as the test
// accepts only a single error.
struct ParseCase
{
    const char* label;
    std::string_view text;
    std::vector<std::string> keys;  // row keys in file order
    std::string_view error;         // part of the one expected error, empty when the table is sound
};

class CsvTableParse : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(CsvTableParse, GivesTheRowsAndErrorsOfTheGamesReader)
{
    const ParseCase& c = GetParam();
    const CsvTable table = ParseTable("T", c.text);
    std::vector<std::string> keys;
    for (const CsvRow& row : table.rows)
        keys.push_back(row.cells[0]);
    EXPECT_EQ(keys, c.keys);
    if (c.error.empty()) {
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(table.errors.empty()) << table.errors.front();
    } else {
        // Fatal, because the next line reads errors[0].
        ASSERT_EQ(table.errors.size(), 1u);
        EXPECT_NE(table.errors[0].find(c.error), std::string::npos) << table.errors[0];
    }
}

// A faulty row is reported but kept, so "duplicate_key" still expects 7 twice. The labels become
// test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Format, CsvTableParse,
    ::testing::Values(ParseCase{"plain", "Id,Name\n1,a\n2,b", {"1", "2"}, ""},
                      ParseCase{"final_newline", "Id,Name\n1,a\n2,b\n", {"1", "2"}, ""},
                      ParseCase{"carriage_returns", "Id,Name\r\n1,a\r\n2,b\r\n", {"1", "2"}, ""},
                      ParseCase{"blank_line_skipped", "Id,Name\n1,a\n\n2,b", {"1", "2"}, ""},
                      ParseCase{"line_of_blanks_is_a_row", "Id,Name\n1,a\n  \n", {"1", "  "}, ""},
                      ParseCase{"short_row_allowed", "Id,Name,Hp\n1,a\n", {"1"}, ""},
                      ParseCase{"long_row", "Id,Name\n1,a,extra\n", {"1"}, "3 cells"},
                      ParseCase{"duplicate_key", "Id,Name\n7,a\n7,b\n", {"7", "7"}, "duplicate key 7"},
                      ParseCase{"duplicate_column", "Id,Name,Name\n1,a,b\n", {"1"}, "duplicate column Name"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CsvTable, CellsKeepBlanksAndMissingColumnsReadAsAbsent)
{
    const CsvTable table = ParseTable("T", "Id,Name,Hp\r\n1, a \n");
    ASSERT_EQ(table.rows.size(), 1u);
    // The "\r" is gone, but the blanks on both sides of the name stay.
    EXPECT_EQ(table.Cell(table.rows[0], "Name"), " a ");
    // Hp is in the header while the row has two cells; Speed below is not in the header at all.
    // Both read as absent.
    EXPECT_FALSE(table.Cell(table.rows[0], "Hp"));
    EXPECT_FALSE(table.Cell(table.rows[0], "Speed"));
}

struct NumberCase
{
    std::string_view cell;
    std::optional<int> asInt;
    std::optional<float> asFloat;
};

class CellNumbers : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(CellNumbers, ConvertIndependentOfLocale)
{
    EXPECT_EQ(ParseInt(GetParam().cell), GetParam().asInt);
    EXPECT_EQ(ParseFloat(GetParam().cell), GetParam().asFloat);
}

// "1e3" is a float but no int, since the int conversion stops at "e"; 99999999999 exceeds 32 bits
// yet fits a float, rounded alike on both sides of the comparison.
INSTANTIATE_TEST_SUITE_P(Format, CellNumbers,
                         ::testing::Values(NumberCase{"12", 12, 12.0f}, NumberCase{"-3", -3, -3.0f},
                                           NumberCase{"+4", 4, 4.0f}, NumberCase{"2.5", std::nullopt, 2.5f},
                                           NumberCase{"2,5", std::nullopt, std::nullopt},
                                           NumberCase{"", std::nullopt, std::nullopt},
                                           NumberCase{"nan", std::nullopt, std::nullopt},
                                           NumberCase{"1e3", std::nullopt, 1000.0f},
                                           NumberCase{"99999999999", std::nullopt, 99999999999.0f}));

TEST(CsvTable, SplitKeepsEmptyPieces)
{
    EXPECT_EQ(Split("1&&2", '&'), (std::vector<std::string>{"1", "", "2"}));
    // ParseTable relies on this single empty piece when it reads the first line of an empty text.
    EXPECT_EQ(Split("", '&'), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace content_test
