/*
 * Fills a zombie's stats by a linear search of the table for its id, then a whole-row copy.
 */
#include "game/framework/data/ZombieData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

ZombieData::ZombieData(int m_id, const std::vector<ZombieData>& table)
{
    // Set before the search so that a failed lookup still keeps the requested id.
    Id = m_id;
    const auto row = std::ranges::find_if(table, [m_id](const ZombieData& entry) { return entry.Id == m_id; });
    if (row == table.end()) {
        engine::Log::Error("ZombieData: no zombie row with Id " + std::to_string(m_id) +
                           "; the body keeps zero stats.");
        return;
    }
    *this = *row;
}

}  // namespace game
