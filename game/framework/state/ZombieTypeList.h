#pragma once
#include "game/framework/data/ZombieData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Entry L-1 holds the names of the zombies of level L in table order, for L = 1 up to the highest level; a level
// without zombies gives an empty entry.
std::vector<std::vector<std::string>> GroupZombieNamesByLevel(const std::vector<std::shared_ptr<ZombieData>>& rows);

}  // namespace game
