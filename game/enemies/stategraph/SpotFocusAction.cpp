/*
 * Sends personalTarget again on each call, so the facing follows when a decision updates it.
 */
#include "game/enemies/stategraph/SpotFocusAction.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void SpotFocusAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    MoveTo(soldier, soldier.personalTarget, 0.0f);
}

}  // namespace game::stategraph
