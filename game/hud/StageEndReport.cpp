/*
 * Builds the event from the saved rank, the tutorial flag and the time since LastEnterTime.
 */
#include "game/hud/StageEndReport.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/services/AnalyticsEventManager.h"

#include <string>

namespace game {

int StageEndReport::StageId()
{
    const SaveData& save = SaveData::Instance();
    // Each rank level is worth 70 points, counted from level 1: level 3 with 20 points gives 20 +
    // 210 - 70 = 160.
    return save.RankPoint + save.RankLevel * 70 - 70;
}

void StageEndReport::Send(Outcome outcome)
{
    const bool tutorial = GameManager::Instance()->IsTeachLevel;
    const int id = StageId();
    // A win moves on by 10, from 160 to 170; a defeat or a quit names the same stage again.
    const int next = outcome == Outcome::Victory ? id + 10 : id;
    const double seconds = (engine::DateTime::Now() - MediumManager::Instance()->LastEnterTime).TotalSeconds();
    const char* result = outcome == Outcome::Victory ? "1" : outcome == Outcome::Defeat ? "0" : "-1";
    // The tutorial overrides the reason and both ids, but the result still tells the outcome.
    const char* reason = tutorial ? "TeachMode" : outcome == Outcome::Quit ? "Stage Quit" : "Stage End";
    AnalyticsEventManager::Instance()->SendEvent("stage_end",
                                                 {{"id", tutorial ? "-1" : std::to_string(id)},
                                                  {"next_stage_id", tutorial ? "-1" : std::to_string(next)},
                                                  {"time", engine::format::Fixed(seconds, 0)},
                                                  {"result", result},
                                                  {"reason", reason},
                                                  {"power_ok", "0"}});
}

}  // namespace game
