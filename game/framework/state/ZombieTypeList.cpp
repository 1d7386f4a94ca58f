/*
 * Makes two passes over the rows: the first finds the highest level to size the result, the second
 * files the names.
 */
#include "game/framework/state/ZombieTypeList.h"

#include <algorithm>

namespace game {

std::vector<std::vector<std::string>> GroupZombieNamesByLevel(const std::vector<std::shared_ptr<ZombieData>>& rows)
{
    int highestLevel = 0;
    for (const auto& zombie : rows)
        highestLevel = std::max(highestLevel, zombie->Level);
    std::vector<std::vector<std::string>> levels(static_cast<std::size_t>(highestLevel));
    // Rows with a level below 1 are left out.
    for (const auto& zombie : rows)
        if (zombie->Level >= 1) levels[static_cast<std::size_t>(zombie->Level - 1)].push_back(zombie->Name);
    return levels;
}

}  // namespace game
