#pragma once
#include "game/framework/data/TableError.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace game {

// One static table as parsed from its text: every "\r" removed, lines split at "\n", line 1 the column names,
// every later non-empty line a row split at "," with no quoting and no trimming, its first cell the row key.
// Rows keep the file's order.
class DataTable
{
public:
    struct Row
    {
        int line = 0;                    // 1-based line of the file
        std::vector<std::string> cells;  // never more than the columns; cells[0] is the key

        const std::string& GetKey() const { return cells.front(); }
    };

    // A duplicate column, a duplicate row key or a row with more cells than the header is an error.
    static std::variant<DataTable, TableError> Parse(std::string_view file, std::string_view text);

    const std::string& GetFile() const { return file; }
    const std::vector<std::string>& GetColumns() const { return columns; }
    const std::vector<Row>& GetRows() const { return rows; }
    // 0-based; none when the header lacks the column.
    std::optional<std::size_t> ColumnIndex(std::string_view column) const;
    // None when the header lacks the column or the row is shorter.
    std::optional<std::string_view> Cell(const Row& row, std::string_view column) const;
    const Row* Find(std::string_view key) const;

private:
    std::optional<TableError> SetHeader(std::string_view line);
    std::optional<TableError> AddRow(std::string_view line, int lineNumber);

    std::string file;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::unordered_map<std::string, std::size_t> rowByKey;
};

}  // namespace game
