/*
 * Makes a soldier aim without having seen anything. Enabling it requests a pending aim and sets
 * the personal target perceptionRadius ahead of the body; each Act in which the hear decision
 * agrees then moves that point onto the aim target.
 */
#include "game/enemies/stategraph/DebugAimAction.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void DebugAimAction::DeclareFields(engine::ai::FieldList& fields) { fields.Add("hear", hear); }

void DebugAimAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->pendingAim = true;
    const engine::Transform* own = soldier.GetTransform();
    soldier.personalTarget = own->GetPosition() + own->GetForward() * soldier.perceptionRadius;
}

void DebugAimAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (!hear || !hear->Decide(controller) || !soldier.aimTarget) return;
    soldier.targetInSight = true;
    // With this set, EnemyAnimation turns the body toward personalTarget instead of the agent's
    // destination.
    soldier.focusSight = true;
    soldier.personalTarget = soldier.aimTarget->GetPosition();
}

}  // namespace game::stategraph
