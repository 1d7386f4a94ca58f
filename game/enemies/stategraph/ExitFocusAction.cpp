/*
 * Works once, on entry. FeelAlertDecision and HearDecision do not clear the alert flags they read,
 * so without this they would keep answering true.
 */
#include "game/enemies/stategraph/ExitFocusAction.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void ExitFocusAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    soldier.variables.feelAlert = false;
    soldier.variables.hearAlert = false;
    soldier.SetStrafing(false);
    MoveTo(soldier, soldier.personalTarget, 0.0f);
}

}  // namespace game::stategraph
