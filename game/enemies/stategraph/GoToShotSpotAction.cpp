/*
 * Sets the course once, at chase speed, with sight focus off and any pending aim dropped. The
 * destination is personalTarget as it stood on entry; later changes are not followed here.
 */
#include "game/enemies/stategraph/GoToShotSpotAction.h"

#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void GoToShotSpotAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    MoveTo(soldier, soldier.personalTarget, soldier.generalStats->chaseSpeed);
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
}

}  // namespace game::stategraph
