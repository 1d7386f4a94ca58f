/*
 * Converts cell text to numbers or strings, leaving the target untouched when parsing fails.
 */
#include "game/framework/data/TableCell.h"

namespace game {

bool TableCell::Convert(std::string_view cell, int& out)
{
    const auto value = engine::format::ParseInt(cell);
    if (!value) return false;
    out = *value;
    return true;
}

bool TableCell::Convert(std::string_view cell, float& out)
{
    const auto value = engine::format::ParseFloat(cell);
    if (!value) return false;
    out = *value;
    return true;
}

bool TableCell::Convert(std::string_view cell, std::string& out)
{
    // Text is kept as it stands, surrounding blanks included.
    out = std::string(cell);
    return true;
}

std::string_view TableCell::Trimmed(std::string_view cell)
{
    const std::size_t first = cell.find_first_not_of(" \t");
    // A blank cell must leave here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    // For " Shield " first is 1 and last is 6, so 6 characters remain.
    return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

}  // namespace game
