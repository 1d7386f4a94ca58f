#pragma once
#include "game/framework/core/MonoSingleton.h"
#include "game/framework/core/TypeName.h"
#include "game/framework/data/DataTable.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/TableBinder.h"
#include "game/framework/data/TableError.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace game {

// Loads the static tables: the text asset "Datas/" + a record type's name, parsed and bound to records of that
// type. It holds no state between calls. A table that does not load is a data fault that must stop start-up:
// CreateData logs one error line naming the file, line and column, and returns the error for the caller to stop
// on and show.
class DataManager final : public MonoSingleton<DataManager>
{
public:
    // "Datas/" + name.
    static std::string TablePath(std::string_view name);

    // The parsed table, or none (with an error line) when the asset is missing or malformed.
    std::optional<DataTable> LoadData(std::string_view name) const;

    // Appends one T per row of the table named after T, in row order.
    template <FieldRecord T>
    [[nodiscard]] std::optional<TableError> CreateData(std::vector<T>& list) const;
    // Adds one T per row under the row's key; every field of T needs a column.
    template <FieldRecord T>
    [[nodiscard]] std::optional<TableError> CreateData(std::map<std::string, T>& dic) const;

protected:
    // Declared so the object is not kept across scene loads: the manager holds nothing worth keeping.
    void Awake() override {}

private:
    static std::variant<DataTable, TableError> ReadTable(std::string_view name);
    static std::optional<TableError> Report(std::optional<TableError> error);

    template <FieldRecord T, class Container>
    static std::optional<TableError> Create(Container& container);
};

template <FieldRecord T>
std::optional<TableError> DataManager::CreateData(std::vector<T>& list) const
{
    return Create<T>(list);
}

template <FieldRecord T>
std::optional<TableError> DataManager::CreateData(std::map<std::string, T>& dic) const
{
    return Create<T>(dic);
}

template <FieldRecord T, class Container>
std::optional<TableError> DataManager::Create(Container& container)
{
    auto table = ReadTable(ShortTypeName(typeid(T)));
    if (auto* error = std::get_if<TableError>(&table)) return Report(std::move(*error));
    return Report(TableBinder<T>::Fill(std::get<DataTable>(table), container));
}

}  // namespace game
