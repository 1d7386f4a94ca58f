/*
 * Entry resets the pose and the wait and heads for the current way point; Act then waits there and
 * moves the index on. The index lives in the soldier, so a patrol that was broken off resumes at
 * the same point.
 */
#include "game/enemies/stategraph/PatrolAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void PatrolAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    soldier.SetStrafing(false);
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetBool("Crouch", false);
    soldier.variables.patrolTimer = 0.0f;
    if (soldier.patrolWayPoints.empty()) return;
    // Keeps the index in range should the list have shrunk. The empty check must come first, as a
    // remainder by zero is undefined.
    soldier.waypointIndex %= int(soldier.patrolWayPoints.size());
    if (const engine::Transform* point = soldier.patrolWayPoints[soldier.waypointIndex].Get())
        MoveTo(soldier, point->GetPosition(), soldier.generalStats->patrolSpeed);
}

void PatrolAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    const engine::NavMeshAgent* agent = soldier.nav.Get();
    if (soldier.patrolWayPoints.empty() || !agent) return;
    // The wait only counts up once the path is ready and the soldier has arrived.
    if (agent->IsPathPending() || agent->GetRemainingDistance() > agent->stoppingDistance) return;
    soldier.variables.patrolTimer += engine::Time::DeltaTime();
    if (soldier.variables.patrolTimer < soldier.generalStats->patrolWaitTime) return;
    soldier.variables.patrolTimer = 0.0f;
    // Wraps round: with four way points, 3 is followed by 0.
    soldier.waypointIndex = (soldier.waypointIndex + 1) % int(soldier.patrolWayPoints.size());
    // An empty reference gives no new course, so the soldier stays and tries the next point after
    // another full wait.
    if (const engine::Transform* point = soldier.patrolWayPoints[soldier.waypointIndex].Get())
        MoveTo(soldier, point->GetPosition(), soldier.generalStats->patrolSpeed);
}

}  // namespace game::stategraph
