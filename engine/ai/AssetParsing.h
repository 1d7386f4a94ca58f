#pragma once
#include "engine/ai/Variable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::ai {

/// Parses asset text as JSON; none, with an error line naming the asset, when it does not parse or is no object.
std::optional<nlohmann::json> ParseAssetJson(const std::string& path, std::string_view text);
/// Reads a "variables" array ({"name", "type", "value"}) into `out`, logging and skipping bad entries.
void ParseVariables(const std::string& path, const nlohmann::json& list, VariableSet& out);
/// A string member, or "" when absent or of another kind.
std::string StringMember(const nlohmann::json& object, std::string_view key);

}  // namespace engine::ai
