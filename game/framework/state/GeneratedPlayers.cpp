/*
 * Fills the save with up to ten distinct names drawn from the name table, each with an avatar and
 * a country number at the same index in two parallel lists. A save that already holds names keeps
 * them.
 */
#include "engine/core/Random.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>

namespace game {

std::string MediumManager::GetARandomName() const
{
    return array_Name[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array_Name.size())))];
}

void MediumManager::SetBadGuys()
{
    SaveData& data = SaveData::Instance();
    if (!data.BadGuysList) data.BadGuysList.emplace();
    if (!data.BadGuysCountry) data.BadGuysCountry.emplace();
    if (!data.BadGuysAvater) data.BadGuysAvater.emplace();
    auto& names = *data.BadGuysList;
    if (!names.empty()) return;
    // Ten distinct names need ten distinct entries; a table with fewer would otherwise draw for ever.
    std::vector<std::string> distinct = array_Name;
    std::sort(distinct.begin(), distinct.end());
    const auto wanted = std::min<std::size_t>(10, std::unique(distinct.begin(), distinct.end()) - distinct.begin());
    while (names.size() < wanted) {
        std::string name = GetARandomName();
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
        // The upper bound is exclusive, as the index draw in GetARandomName relies on, so avatars
        // run 1 to 24 and countries 1 to 42.
        data.BadGuysAvater->push_back(engine::Random::Range(1, 25));
        data.BadGuysCountry->push_back(engine::Random::Range(1, 43));
    }
}

}  // namespace game
