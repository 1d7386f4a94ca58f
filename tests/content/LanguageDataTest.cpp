#include "tests/content/CsvTable.h"
#include "tests/content/RecordColumns.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

// Every key the game's code looks up: tips, counters, stat names, panel lines and the tutorial's hints.
constexpr std::string_view UsedTextKeys[] = {
    "1008", "1016", "1023", "1024", "1052", "1057", "1089", "1090", "1106", "1107", "1108", "1109", "1112", "1117",
    "1119", "1125", "1127", "1128", "1129", "1143", "1144", "1145", "1148", "1149", "1150", "1151", "1152", "1153",
    "1154", "1155", "1156", "1157", "1158", "1159", "1160", "1161", "1162", "1164", "1168", "1171"};

const CsvTable& Texts()
{
    static const CsvTable table = LoadTable("LanguageData");
    return table;
}

TEST(LanguageData, EveryKeyTheGameLooksUpHasARow)
{
    for (const std::string_view key : UsedTextKeys)
        EXPECT_NE(Texts().Find(key), nullptr) << "text key " << key;
}

TEST(LanguageData, EveryRowHasTextInEveryLanguage)
{
    // An empty cell shows as a blank label; the lookup never falls back to another language.
    const CsvTable& texts = Texts();
    ASSERT_FALSE(texts.rows.empty());
    for (const CsvRow& row : texts.rows) {
        for (const std::string_view language : LanguageColumns) {
            const auto cell = texts.Cell(row, language);
            EXPECT_TRUE(cell && !cell->empty()) << "key " << row.cells[0] << " has no " << language << " text";
        }
    }
}

TEST(LanguageData, KeysAreNumbersWrittenAsText)
{
    for (const CsvRow& row : Texts().rows)
        EXPECT_TRUE(ParseInt(row.cells[0])) << "key \"" << row.cells[0] << "\"";
}

}  // namespace
}  // namespace content_test
