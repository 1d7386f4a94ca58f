/*
 * Sends the soldier to its cover spot on entry, at chase speed, and keeps sight focus off while it
 * is still away from it.
 */
#include "game/enemies/stategraph/ReturnToCoverAction.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void ReturnToCoverAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    const engine::Vector3 position = soldier.GetTransform()->GetPosition();
    if (!soldier.HasCoverSpot()) {
        // Its own position as destination makes it stand; the agent's present speed is passed back
        // unchanged.
        MoveTo(soldier, position, soldier.nav ? soldier.nav->speed : 0.0f);
        return;
    }
    MoveTo(soldier, soldier.CoverSpot(), soldier.generalStats->chaseSpeed);
    // Within half a metre of the spot a pending aim is kept, as there is hardly any way left to
    // go.
    if (engine::Vector3::Distance(position, soldier.CoverSpot()) > 0.5f)
        if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
}

void ReturnToCoverAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (soldier.GetTransform()->GetPosition() != soldier.CoverSpot()) soldier.focusSight = false;
}

}  // namespace game::stategraph
