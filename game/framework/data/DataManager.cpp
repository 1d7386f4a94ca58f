/*
 * Reads a table's text asset, parses it and logs what goes wrong. ReadTable only returns its
 * error; its callers pass that to Report, so a failure is logged once.
 */
#include "game/framework/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

std::string DataManager::TablePath(std::string_view name) { return "Datas/" + std::string(name); }

std::optional<DataTable> DataManager::LoadData(std::string_view name) const
{
    auto table = ReadTable(name);
    if (auto* error = std::get_if<TableError>(&table)) {
        Report(std::move(*error));
        return std::nullopt;
    }
    return std::get<DataTable>(std::move(table));
}

std::variant<DataTable, TableError> DataManager::ReadTable(std::string_view name)
{
    const std::string path = TablePath(name);
    const auto asset = engine::Resources::Load<engine::TextAsset>(path);
    // Line and column 0 mean no position, since real ones count from 1.
    if (!asset) return TableError{path, 0, 0, "no such text asset"};
    return DataTable::Parse(path, asset->GetText());
}

// Hands its argument back, so callers can log and return in one step; no error logs nothing.
std::optional<TableError> DataManager::Report(std::optional<TableError> error)
{
    if (error) engine::Log::Error("Static table " + error->Describe() + ".");
    return error;
}

}  // namespace game
