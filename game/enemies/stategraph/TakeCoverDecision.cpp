/*
 * Passes when the burst count, the cover clock and the soldier's cover entry all allow it.
 */
#include "game/enemies/stategraph/TakeCoverDecision.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

bool TakeCoverDecision::Decide(engine::ai::GraphController& controller)
{
    const StateController& soldier = Of(controller);
    const EnemyVariables& variables = soldier.variables;
    // Equal values pass: 5 of 5 shots and 2.0 of 2.0 seconds go on to the spot check.
    if (variables.currentShots < variables.shotsInRound || variables.coverTime < variables.waitInCoverTimer)
        return false;
    return soldier.HasCoverSpot();
}

}  // namespace game::stategraph
