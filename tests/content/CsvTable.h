#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content_test {

// One static table as the game reads it: every "\r" removed, lines split at "\n", line 0 the column names, every
// later non-empty line a row split at "," with no quoting and no trimming, the first cell the row key.
struct CsvRow
{
    int line = 0;  // 1-based line of the file, for messages
    std::vector<std::string> cells;
};

struct CsvTable
{
    std::string name;
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
    std::vector<std::string> errors;  // what would stop the game's start-up: duplicate key or column, too many cells

    [[nodiscard]] std::optional<size_t> ColumnIndex(std::string_view column) const;
    // The cell under `column`, or none when the header lacks the column or the row is shorter.
    [[nodiscard]] std::optional<std::string_view> Cell(const CsvRow& row, std::string_view column) const;
    // Typed reads for the reference checks; a cell that does not convert is a test failure and reads as 0 or "".
    [[nodiscard]] int Int(const CsvRow& row, std::string_view column) const;
    [[nodiscard]] float Float(const CsvRow& row, std::string_view column) const;
    [[nodiscard]] std::string Text(const CsvRow& row, std::string_view column) const;
    // The first row whose key equals `key`, as the game's lookups take it.
    [[nodiscard]] const CsvRow* Find(std::string_view key) const;
};

[[nodiscard]] CsvTable ParseTable(std::string_view name, std::string_view text);

// The cell conversions of the game: an int is a decimal integer in 32 bits; a float a decimal number with "." as
// the decimal point whatever the locale. Empty cells convert to neither.
[[nodiscard]] std::optional<int> ParseInt(std::string_view cell);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view cell);

// Splits at every `separator`, keeping empty pieces ("a&&b" gives three).
[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);

// The folder the tests read assets from: SH_ASSETS_DIR, which CTest sets to the repository's assets/.
[[nodiscard]] std::string AssetsDir();
[[nodiscard]] std::optional<std::string> ReadAsset(std::string_view relativePath);
// "Datas/" + name + ".csv" under the assets folder; a missing file comes back with an error and no header.
[[nodiscard]] CsvTable LoadTable(std::string_view name);

}  // namespace content_test
