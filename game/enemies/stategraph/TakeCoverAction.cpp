/*
 * On entry the soldier drops its pending aim and strafing, crouches, draws a waiting time and
 * restarts its cover clock; each Act then advances the clock and slides the body towards its spot.
 * Clock and wait live in the soldier's variables, where TakeCoverDecision reads them.
 */
#include "game/enemies/stategraph/TakeCoverAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void TakeCoverAction::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("coverMin", coverMin);
    fields.Add("coverMax", coverMax);
}

void TakeCoverAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    soldier.SetStrafing(false);
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetBool("Crouch", true);
    // With the defaults this could be 2.2 seconds. The clock is zeroed along with it, or time from
    // an earlier stay would count towards the new wait.
    soldier.variables.waitInCoverTimer = engine::Random::Range(coverMin, coverMax);
    soldier.variables.coverTime = 0.0f;
}

void TakeCoverAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    // Counted before the spot check, so the wait also runs out for a soldier without a spot.
    soldier.variables.coverTime += engine::Time::DeltaTime();
    if (!soldier.HasCoverSpot()) return;
    // The agent stops short of the spot by its stopping distance; the last steps are taken crouching.
    engine::Transform* own = soldier.GetTransform();
    // Keeps the body's own height, so the slide is purely horizontal.
    const engine::Vector3 spot{soldier.CoverSpot().x, own->GetPosition().y, soldier.CoverSpot().z};
    own->SetPosition(engine::Vector3::MoveTowards(own->GetPosition(), spot,
                                                  soldier.generalStats->patrolSpeed * engine::Time::DeltaTime()));
}

}  // namespace game::stategraph
