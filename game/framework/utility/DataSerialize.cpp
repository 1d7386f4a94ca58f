/*
 * Supplies the storage steps of a store that keeps nothing: writes report no error or no bytes,
 * and reads look like a missing file.
 */
#include "game/framework/utility/DataSerialize.h"

namespace game {

std::string DataSerialize::WriteFile(const std::string&, std::string_view, const Json&) { return {}; }

std::vector<std::uint8_t> DataSerialize::WriteMemory(std::string_view, const Json&) { return {}; }

DataSerialize::JsonRead DataSerialize::ReadFile(const std::string&, std::string_view) { return {}; }

DataSerialize::JsonRead DataSerialize::ReadMemory(std::span<const std::uint8_t>, std::string_view) { return {}; }

}  // namespace game
