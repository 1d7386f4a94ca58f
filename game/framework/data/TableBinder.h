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
// made with T's parameterless constructor; a field whose column the row lacks keeps that value. The first cell
// that does not convert stops the fill with an error; the records added before it stay.
template <FieldRecord T>
class TableBinder
{
public:
    // One record per row, in row order, appended (the list is not cleared).
    [[nodiscard]] static std::optional<TableError> Fill(const DataTable& table, std::vector<T>& list);
    // One record per row under its key; here every field needs a cell.
    [[nodiscard]] static std::optional<TableError> Fill(const DataTable& table, std::map<std::string, T>& dic);

private:
    static std::optional<TableError> ReadRow(const DataTable& table, const DataTable::Row& row, T& record,
                                             bool everyFieldNeeded);
    static std::optional<std::size_t> FieldColumn(const DataTable& table, FieldName field);
};

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::Fill(const DataTable& table, std::vector<T>& list)
{
    for (const DataTable::Row& row : table.GetRows()) {
        T record;
        if (auto error = ReadRow(table, row, record, false)) return error;
        list.push_back(std::move(record));
    }
    return std::nullopt;
}

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::Fill(const DataTable& table, std::map<std::string, T>& dic)
{
    for (const DataTable::Row& row : table.GetRows()) {
        T record;
        if (auto error = ReadRow(table, row, record, true)) return error;
        dic.insert_or_assign(row.GetKey(), std::move(record));
    }
    return std::nullopt;
}

template <FieldRecord T>
std::optional<TableError> TableBinder<T>::ReadRow(const DataTable& table, const DataTable::Row& row, T& record,
                                                  bool everyFieldNeeded)
{
    std::optional<TableError> error;
    T::VisitFields([&](FieldName field, auto member) {
        if (error) return;
        const auto column = FieldColumn(table, field);
        if (!column || *column >= row.cells.size()) {
            if (everyFieldNeeded)
                error = TableError{table.GetFile(), row.line, column ? static_cast<int>(*column) + 1 : 0,
                                   "the row has no cell for " + std::string(field.name)};
            return;
        }
        const std::string& cell = row.cells[*column];
        auto& value = record.*member;
        if (TableCell::Convert(cell, value)) return;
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
