/*
 * Gives up cover and aim on entry, then runs once to a point worked out by FleePoint; the course
 * is not updated if the threat moves later.
 */
#include "game/enemies/stategraph/FleeAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void FleeAction::DeclareFields(engine::ai::FieldList& fields) { fields.Add("fleeDistance", fleeDistance); }

void FleeAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    soldier.SetStrafing(false);
    soldier.SetCoverSpot(StateController::NoCoverSpot());  // it gives its cover up, and hides where it runs to
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetBool("Crouch", false);
    MoveTo(soldier, FleePoint(soldier), soldier.generalStats->evadeSpeed);
}

// Tries the way points first, skipping empty references, and falls back to a point fleeDistance
// away from the threat.
engine::Vector3 FleeAction::FleePoint(const StateController& soldier) const
{
    const engine::Vector3 threat = soldier.personalTarget;
    const engine::Vector3 own = soldier.GetTransform()->GetPosition();
    const engine::Transform* farthest = nullptr;
    for (const auto& point : soldier.patrolWayPoints)
        if (point && (!farthest || engine::Vector3::Distance(point->GetPosition(), threat) >
                                       engine::Vector3::Distance(farthest->GetPosition(), threat)))
            farthest = point.Get();
    // The way point must lie farther from the threat than the soldier does. Standing 10 m from it,
    // the soldier takes a farthest point at 25 m but refuses one at 8 m.
    if (farthest && engine::Vector3::Distance(farthest->GetPosition(), threat) > engine::Vector3::Distance(own, threat))
        return farthest->GetPosition();
    engine::Vector3 away = own - threat;
    away.y = 0.0f;
    // Within about a centimetre of the threat there is no usable direction to normalize, so it
    // runs backwards instead.
    if (away.SqrMagnitude() < 1e-4f) away = soldier.GetTransform()->GetForward() * -1.0f;
    const engine::Vector3 wanted = own + away.Normalized() * fleeDistance;
    const auto onMesh = engine::NavMesh::SamplePosition(wanted, fleeDistance);
    // With no mesh found near the wanted point, the raw point is returned.
    return onMesh ? onMesh->position : wanted;
}

}  // namespace game::stategraph
