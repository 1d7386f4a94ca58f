/*
 * Parses comma-separated text into a header and keyed rows, and answers lookups by column name and
 * row key. Parse cleans and splits the text, sets the header first because rows are checked
 * against its width, then adds the rows in order. The first error ends the parse and no partial
 * table is returned.
 */
#include "game/framework/data/DataTable.h"

#include <algorithm>

namespace game {
namespace {

// Gives one piece more than there are separators: "a,,b" becomes "a", "" and "b", and empty text
// becomes one empty piece. The result is therefore never empty, which lines.front() and
// Row::GetKey() rely on.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string WithoutCarriageReturns(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    std::ranges::copy_if(text, std::back_inserter(clean), [](char c) { return c != '\r'; });
    return clean;
}

}  // namespace

std::variant<DataTable, TableError> DataTable::Parse(std::string_view file, std::string_view text)
{
    DataTable table;
    table.file = std::string(file);
    const std::string clean = WithoutCarriageReturns(text);
    const std::vector<std::string> lines = SplitKeepingEmpty(clean, '\n');
    if (auto error = table.SetHeader(lines.front())) return *error;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A skipped line still counts in the numbering, so errors point at the line seen in an
        // editor.
        if (lines[i].empty()) continue;
        if (auto error = table.AddRow(lines[i], static_cast<int>(i) + 1)) return *error;
    }
    return table;
}

std::optional<TableError> DataTable::SetHeader(std::string_view line)
{
    columns = SplitKeepingEmpty(line, ',');
    // Looks for each name among the columns before it, so the error points at the second use; two
    // empty names count as duplicates too.
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const auto earlier = std::find(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(i), columns[i]);
        if (earlier != columns.begin() + static_cast<std::ptrdiff_t>(i))
            return TableError{file, 1, static_cast<int>(i) + 1, "the column \"" + columns[i] + "\" is named twice"};
    }
    return std::nullopt;
}

std::optional<TableError> DataTable::AddRow(std::string_view line, int lineNumber)
{
    Row row{lineNumber, SplitKeepingEmpty(line, ',')};
    if (rowByKey.contains(row.GetKey()))
        return TableError{file, lineNumber, 1, "the row key \"" + row.GetKey() + "\" is used by an earlier row"};
    // Only longer rows are refused. With 3 columns, a row of 5 cells is reported at column 4, the
    // first cell without a header.
    if (row.cells.size() > columns.size()) {
        return TableError{file, lineNumber, static_cast<int>(columns.size()) + 1,
                          "the row has " + std::to_string(row.cells.size()) + " cells, the header " +
                              std::to_string(columns.size())};
    }
    // Must come before the push: rows.size() is still the new row's index, and the move below
    // takes the cells that hold the key.
    rowByKey.emplace(row.GetKey(), rows.size());
    rows.push_back(std::move(row));
    return std::nullopt;
}

std::optional<std::size_t> DataTable::ColumnIndex(std::string_view column) const
{
    const auto found = std::ranges::find(columns, column);
    if (found == columns.end()) return std::nullopt;
    return static_cast<std::size_t>(found - columns.begin());
}

std::optional<std::string_view> DataTable::Cell(const Row& row, std::string_view column) const
{
    const auto index = ColumnIndex(column);
    // A short row is stored as it is, so a known column may have no cell here; that gives none,
    // while an empty cell gives "".
    if (!index || *index >= row.cells.size()) return std::nullopt;
    // A view into the row's own string, valid only while that row lives unchanged.
    return row.cells[*index];
}

const DataTable::Row* DataTable::Find(std::string_view key) const
{
    const auto found = rowByKey.find(std::string(key));
    // The map stores indexes rather than pointers, so it stays right when the vector grows or the
    // table is copied. The pointer returned lasts only as long as this table.
    return found == rowByKey.end() ? nullptr : &rows[found->second];
}

}  // namespace game
