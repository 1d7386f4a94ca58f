#pragma once
#include "game/framework/data/DataTable.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/TableCell.h"
#include "game/framework/data/TableError.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Fills records of type T from a parsed table by matching the header's column names to T's fields. A record is
// made with T's parameterless constructor; a field whose cell the row lacks keeps that value. A header without a
// column for one of T's fields is an error (nothing is added), and so is the first cell that does not convert (the
// records added before it stay).
template <FieldRecord T>
class TableBinder
{
public:
    // One record per row, in row order, appended (the list is not cleared).
    [[nodiscard]] static std::optional<TableError> Fill(const DataTable& table, std::vector<T>& list);
    // One record per row under its key; here every field needs a cell, an enumeration cell holds the member's
    // number, and a key already in the map is an error.
    [[nodiscard]] static std::optional<TableError> Fill(const DataTable& table, std::map<std::string, T>& dic);

private:
    static std::optional<TableError> CheckHeader(const DataTable& table);
    // The list form takes an enumeration cell by member name or number and lets a row end early; the keyed form
    // takes members by number only and needs every cell.
    enum class Form
    {
        List,
        Keyed
    };

    static std::optional<TableError> ReadRow(const DataTable& table, const DataTable::Row& row, T& record, Form form);
    static std::optional<std::size_t> FieldColumn(const DataTable& table, FieldName field);
};

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::Fill(const DataTable& table, std::vector<T>& list)
{
    if (auto error = CheckHeader(table)) return error;
    for (const DataTable::Row& row : table.GetRows()) {
        T record;
        if (auto error = ReadRow(table, row, record, Form::List)) return error;
        list.push_back(std::move(record));
    }
    return std::nullopt;
}

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::Fill(const DataTable& table, std::map<std::string, T>& dic)
{
    if (auto error = CheckHeader(table)) return error;
    for (const DataTable::Row& row : table.GetRows()) {
        if (dic.contains(row.GetKey()))
            return TableError{table.GetFile(), row.line, 1,
                              "the row key \"" + row.GetKey() + "\" is already in the map"};
        T record;
        if (auto error = ReadRow(table, row, record, Form::Keyed)) return error;
        dic.emplace(row.GetKey(), std::move(record));
    }
    return std::nullopt;
}

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::CheckHeader(const DataTable& table)
{
    std::optional<TableError> error;
    T::VisitFields([&](FieldName field, auto) {
        if (!error && !FieldColumn(table, field))
            error = TableError{table.GetFile(), 1, 0, "the header has no column " + std::string(field.name)};
    });
    return error;
}

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::ReadRow(const DataTable& table, const DataTable::Row& row, T& record,
                                                  Form form)
{
    std::optional<TableError> error;
    T::VisitFields([&](FieldName field, auto member) {
        if (error) return;
        const auto column = FieldColumn(table, field);
        if (!column || *column >= row.cells.size()) {
            if (form == Form::Keyed)
                error = TableError{table.GetFile(), row.line, column ? static_cast<int>(*column) + 1 : 0,
                                   "the row has no cell for " + std::string(field.name)};
            return;
        }
        const std::string& cell = row.cells[*column];
        auto& value = record.*member;
        const bool converted =
            form == Form::List ? TableCell::Convert(cell, value) : TableCell::ConvertPlain(cell, value);
        if (converted) return;
        error =
            TableError{table.GetFile(), row.line, static_cast<int>(*column) + 1,
                       std::string(field.name) + " must be " + TableCell::Expected(value) + ", not \"" + cell + "\""};
    });
    return error;
}

template <FieldRecord T>
std::optional<std::size_t> TableBinder<T>::FieldColumn(const DataTable& table, FieldName field)
{
    if (const auto column = table.ColumnIndex(field.name)) return column;
    if (field.alias.empty()) return std::nullopt;
    return table.ColumnIndex(field.alias);
}

}  // namespace game
