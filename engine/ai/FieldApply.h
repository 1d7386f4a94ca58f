#pragma once
#include "engine/ai/FieldList.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine::ai {

/// What the loader knows while it applies an asset's field values: where they come from (for error lines), the
/// variables they may bind to (none for state graphs) and how to find a named decision (state graphs only).
struct FieldContext
{
    std::string where;  // "<asset path>: node '<path>' (<type>)"
    VariableSet* variables = nullptr;
    std::function<GraphDecision*(std::string_view)> findDecision;
};

/// Applies `values` (a JSON object of field name to constant or {"var": "<name>"}) to the declared fields. Unknown
/// names, wrong kinds and bindings to missing or mistyped variables are logged and skipped; a binding to a
/// variable the asset did not declare declares it with the field's type.
void ApplyFields(const FieldList& fields, const nlohmann::json& values, const FieldContext& context);

/// A constant of an asset as a value: bool, integer, number, string, or [x, y, z] / {"x", "y", "z"} as a vector.
std::optional<VariableValue> ParseConstant(const nlohmann::json& value);
/// A constant converted to the given type; nullopt when it does not fit.
std::optional<VariableValue> ParseConstant(const nlohmann::json& value, VariableType type);

}  // namespace engine::ai
