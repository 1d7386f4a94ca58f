/*
 * Throws a missile in two stages: Attack starts the animation and the routine, and the routine
 * creates the missile once the throw has had time to play. Target and damage are handed over
 * before the missile is activated.
 */
#include "game/enemies/RemoteAttack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/MyMissile.h"

namespace game {

void RemoteAttack::Attack(engine::Transform* target)
{
    if (animator) animator->Play("MissileAttack", 0, 0.0f);
    MarkAttackStart();
    StartRoutine(CheckAttackSuccess(target));
}

engine::Routine RemoteAttack::CheckAttackSuccess(engine::Ref<engine::Transform> target)
{
    co_await engine::WaitForSeconds(attackSuccessTime);
    // Nothing to aim at once the target is gone.
    if (!target || !MissileObj) co_return;
    // Falls back to the body's own position when no spawn point is set.
    const engine::Transform* spawn = MissileSpawnPoint ? MissileSpawnPoint.Get() : GetTransform();
    engine::SceneObject* missile =
        engine::Instantiate(*MissileObj, spawn->GetPosition(), engine::Quaternion::Identity());
    if (auto* flight = missile->GetComponent<MyMissile>()) {
        flight->target = target;
        flight->damage = damage;
    }
    // Activation comes last because MyMissile solves its arc in OnEnable and would not launch
    // without a target.
    missile->SetActive(true);
}

engine::Routine RemoteAttack::CheckStop()
{
    co_await engine::WaitForSeconds(attackStopTime);
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->isStopped = true;
}

}  // namespace game
