/*
 * Only reads the flag, so asking does not use it up; ExitFocusAction clears it.
 */
#include "game/enemies/stategraph/FeelAlertDecision.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

bool FeelAlertDecision::Decide(engine::ai::GraphController& controller) { return Of(controller).variables.feelAlert; }

}  // namespace game::stategraph
