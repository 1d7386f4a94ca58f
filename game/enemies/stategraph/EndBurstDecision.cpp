#include "game/enemies/stategraph/EndBurstDecision.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

// Ends the burst as soon as currentShots reaches shotsInRound: 5 of 5 is already true, 4 of 5 is
// not.
bool EndBurstDecision::Decide(engine::ai::GraphController& controller)
{
    const EnemyVariables& variables = Of(controller).variables;
    return variables.shotsInRound <= variables.currentShots;
}

}  // namespace game::stategraph
