/*
 * Maps stage and mission to one running number that places the star count in the save's flat list.
 */
#include "game/hud/StageMissionRecord.h"

#include "engine/core/Log.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>
#include <string>

namespace game {

int StageMissionRecord::Stars(float hp, float health)
{
    // A full health of zero or less counts as share 0, which gives 1 star instead of a division by
    // zero.
    const float share = health > 0.0f ? hp / health : 0.0f;
    return share >= 0.7f ? 3 : share >= 0.3f ? 2 : 1;
}

void StageMissionRecord::RecordWin(int stage, int mission, int stars)
{
    // Missions count from 1 across the stages: 3-4 is 30 + 4 - 10 = 24, kept at index 23.
    const int number = stage * MissionsPerStage + mission - MissionsPerStage;
    if (stage < 1 || stage > LastStage || mission < 1 || mission > MissionsPerStage) {
        engine::Log::Error("StageMissionRecord: no mission " + std::to_string(stage) + "-" + std::to_string(mission) +
                           "; no stars recorded");
        return;
    }
    SaveData& save = SaveData::Instance();
    if (!save.MissionStarCountList) save.MissionStarCountList.emplace();
    std::vector<int>& list = *save.MissionStarCountList;
    if (int(list.size()) < number) list.resize(std::size_t(number), 0);
    list[std::size_t(number - 1)] = std::max(list[std::size_t(number - 1)], stars);
    // Replaying another mission changes only its stars.
    if (stage != save.CurrentStage || mission != save.StageMission) return;
    if (mission < MissionsPerStage) {
        save.StageMission = mission + 1;
    } else if (stage < LastStage) {
        // After 2-10 comes 3-1; after 100-10 nothing moves.
        save.CurrentStage = stage + 1;
        save.StageMission = 1;
    }
}

}  // namespace game
