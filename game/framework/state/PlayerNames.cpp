/*
 * Reads the name asset line by line into a list that holds at least one name, whatever the asset
 * contains.
 */
#include "game/framework/state/PlayerNames.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <sstream>

namespace game {

std::vector<std::string> LoadPlayerNames()
{
    std::vector<std::string> names;
    if (const auto asset = engine::Resources::Load<engine::TextAsset>("Names/PlayerNames")) {
        std::istringstream lines(asset->GetText());
        for (std::string line; std::getline(lines, line);) {
            // getline removes only the '\n'. The '\r' of a Windows line end goes before the empty
            // test, so that a blank line does not become a name.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) names.push_back(std::move(line));
        }
    }
    // Every generated player draws from this table, so it must never be empty.
    if (names.empty()) {
        engine::Log::Error("Names/PlayerNames is missing or empty; generated players are all named Player");
        names.emplace_back("Player");
    }
    return names;
}

}  // namespace game
