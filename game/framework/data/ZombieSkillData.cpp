/*
 * Builds a skill from the table row with its id, copying the fields one by one.
 */
#include "game/framework/data/ZombieSkillData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

ZombieSkillData::ZombieSkillData(int id, const std::vector<ZombieSkillData>& table)
{
    // Kept even when no row matches; the other fields then stay at their defaults.
    Id = id;
    const auto row = std::ranges::find_if(table, [id](const ZombieSkillData& entry) { return entry.Id == id; });
    if (row == table.end()) {
        engine::Log::Error("ZombieSkillData: no zombie skill row with Id " + std::to_string(id) + ".");
        return;
    }
    Name = row->Name;
    Cd = row->Cd;
    Args = row->Args;
}

}  // namespace game
