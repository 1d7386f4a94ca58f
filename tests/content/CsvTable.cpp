/*
 * Reads the static tables for the content tests. LoadTable fetches a file through ReadAsset,
 * ParseTable turns its text into a header and rows, and the CsvTable methods then look cells up by
 * column name. Faults of format are gathered in `errors` for a test to report, whereas Int, Float
 * and Text report a bad cell to gtest themselves and carry on with zero or an empty string.
 * ParseInt and ParseFloat accept a cell only when it converts up to its last character.
 */
#include "tests/content/CsvTable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace content_test {

std::optional<size_t> CsvTable::ColumnIndex(std::string_view column) const
{
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> CsvTable::Cell(const CsvRow& row, std::string_view column) const
{
    const auto index = ColumnIndex(column);
    // Rows may be shorter than the header: under "Id,Name,Hp" the row "1,a" has 2 cells, so Hp at
    // index 2 is absent.
    if (!index || *index >= row.cells.size()) return std::nullopt;
    // The view points into the row's own string, so it must not outlive the row.
    return row.cells[*index];
}

int CsvTable::Int(const CsvRow& row, std::string_view column) const
{
    const auto cell = Cell(row, column);
    const auto value = cell ? ParseInt(*cell) : std::nullopt;
    // ADD_FAILURE is non-fatal: the test is marked failed but goes on with 0, so one run reports
    // several bad cells.
    if (!value) ADD_FAILURE() << name << " line " << row.line << ": " << column << " is not an int";
    return value.value_or(0);
}

float CsvTable::Float(const CsvRow& row, std::string_view column) const
{
    const auto cell = Cell(row, column);
    const auto value = cell ? ParseFloat(*cell) : std::nullopt;
    if (!value) ADD_FAILURE() << name << " line " << row.line << ": " << column << " is not a float";
    return value.value_or(0.0f);
}

std::string CsvTable::Text(const CsvRow& row, std::string_view column) const
{
    const auto cell = Cell(row, column);
    if (!cell) ADD_FAILURE() << name << " line " << row.line << ": no cell under " << column;
    return std::string(cell.value_or(""));
}

const CsvRow* CsvTable::Find(std::string_view key) const
{
    for (const CsvRow& row : rows) {
        // ParseTable keeps rows with a repeated key, so the scan order decides which one is found.
        if (!row.cells.empty() && row.cells[0] == key) return &row;
    }
    return nullptr;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // The last piece has no separator behind it and takes the rest, so "a," gives "a" and "".
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

CsvTable ParseTable(std::string_view name, std::string_view text)
{
    CsvTable table;
    table.name = std::string(name);
    std::string clean;
    for (const char c : text) {
        // Done before splitting; otherwise the last cell of a row would end in "\r" and a blank
        // line would not count as empty.
        if (c != '\r') clean += c;
    }
    const std::vector<std::string> lines = Split(clean, '\n');
    // Split returns at least one piece, so lines[0] exists even for empty text; the header is then
    // one empty name.
    table.header = Split(lines[0], ',');
    std::set<std::string> columns;
    for (const std::string& column : table.header) {
        if (!columns.insert(column).second) table.errors.push_back("duplicate column " + column);
    }
    std::set<std::string> keys;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Skipped lines still advance i, so later rows keep their true line number.
        if (lines[i].empty()) continue;
        CsvRow row{static_cast<int>(i) + 1, Split(lines[i], ',')};
        const std::string where = "line " + std::to_string(row.line) + ": ";
        if (row.cells.size() > table.header.size()) {
            table.errors.push_back(where + std::to_string(row.cells.size()) + " cells, the header has " +
                                   std::to_string(table.header.size()));
        }
        if (!keys.insert(row.cells[0]).second) table.errors.push_back(where + "duplicate key " + row.cells[0]);
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::optional<int> ParseInt(std::string_view cell)
{
    if (cell.empty()) return std::nullopt;
    const char* first = cell.data();
    if (*first == '+') ++first;  // the platform's integer conversion takes a leading sign of either kind
    int value = 0;
    const auto [end, error] = std::from_chars(first, cell.data() + cell.size(), value);
    // from_chars stops at the first foreign character without an error, so "2.5" would read as 2
    // but for the end check; a value beyond int sets the error.
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view cell)
{
    if (cell.empty()) return std::nullopt;
    const char* first = cell.data();
    if (*first == '+') ++first;
    // Only decimal notation: "inf", "nan" and hexadecimal forms are not numbers a designer writes.
    for (const char* p = first; p != cell.data() + cell.size(); ++p) {
        // The filter looks at single characters only; "1.2.3" passes it and is rejected below,
        // where the conversion ends at the second point.
        if (std::string_view("0123456789.-eE").find(*p) == std::string_view::npos) return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

std::string AssetsDir()
{
    const char* dir = std::getenv("SH_ASSETS_DIR");
    return dir ? dir : "assets";
}

std::optional<std::string> ReadAsset(std::string_view relativePath)
{
    // Binary mode hands over the bytes unchanged, and ParseTable deals with "\r" itself.
    std::ifstream file(AssetsDir() + "/" + std::string(relativePath), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

CsvTable LoadTable(std::string_view name)
{
    const std::string path = "Datas/" + std::string(name) + ".csv";
    const auto text = ReadAsset(path);
    if (!text) {
        // An absent file becomes a table with one error and no rows, so callers need no separate
        // case for it.
        CsvTable missing;
        missing.name = std::string(name);
        missing.errors.push_back("missing asset " + AssetsDir() + "/" + path);
        return missing;
    }
    return ParseTable(name, *text);
}

}  // namespace content_test
