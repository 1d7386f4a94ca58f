#pragma once
#include "game/framework/data/GameEnum.h"

namespace game {

class BattleDataModel;

// Who wins by the counters and the clock, per mode: what the HUD checks after each change of the counters and
// when the match clock runs out. The player's death is the other decider, in the modes without revive.
class BattleOutcome
{
public:
    enum class Result
    {
        None,
        Victory,
        Defeat
    };

    static constexpr int EndlessKillGoal = 300;  // survival and defence

    // killGoal is GameManager.MatchKillTotalCount (team and one-on-one matches); clockOver is true once the match
    // clock has run out (team and death matches).
    static Result Check(GameEnum mode, const BattleDataModel& data, int killGoal, bool clockOver);
};

}  // namespace game
