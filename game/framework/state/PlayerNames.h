#pragma once
#include <string>
#include <vector>

namespace game {

// The fixed table of generated players' names, one a line in the asset "Names/PlayerNames".
std::vector<std::string> LoadPlayerNames();

}  // namespace game
