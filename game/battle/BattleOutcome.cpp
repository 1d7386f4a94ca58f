#include "game/battle/BattleOutcome.h"

#include "game/battle/BattleDataModel.h"

namespace game {

BattleOutcome::Result BattleOutcome::Check(GameEnum mode, const BattleDataModel& data, int killGoal, bool clockOver)
{
    const int blue = data.GetBlueKillCount();
    const int red = data.GetRedKillCount();
    switch (mode) {
    case GameEnum::SINGLE_MODE:
    case GameEnum::ZOMBIE_MODE:
    case GameEnum::CHICKEN_MODE:
        // The HUD sets the total at its start; until then both read -1 and nothing is decided.
        return data.GetTotalCount() > 0 && data.GetKillCount() >= data.GetTotalCount() ? Result::Victory : Result::None;
    case GameEnum::SURVIVAL_MODE:
    case GameEnum::SPDEFENCE_MODE:
        return data.GetKillCount() >= EndlessKillGoal ? Result::Victory : Result::None;
    case GameEnum::MULTIPLAY_MODE:
    case GameEnum::MATCH_MODE:
        // The one-on-one's clock decides as the team match's does: else a match neither side can finish never ends.
        if (blue >= killGoal) return Result::Victory;
        if (red >= killGoal) return Result::Defeat;
        if (clockOver) return blue < red ? Result::Defeat : Result::Victory;
        return Result::None;
    case GameEnum::DEATH_MODE:
        return clockOver ? Result::Victory : Result::None;
    }
    return Result::None;
}

}  // namespace game
