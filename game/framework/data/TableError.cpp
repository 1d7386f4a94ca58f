/*
 * Turns a table fault into one line of text; without a line number the column is dropped too.
 */
#include "game/framework/data/TableError.h"

namespace game {

std::string TableError::Describe() const
{
    if (line <= 0) return file + ": " + message;
    if (column <= 0) return file + " line " + std::to_string(line) + ": " + message;
    return file + " line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

}  // namespace game
