#include "game/framework/data/TableError.h"

namespace game {

std::string TableError::Describe() const
{
    if (line <= 0) return file + ": " + message;
    return file + " line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

}  // namespace game
