/*
 * Runs a strike as a timed routine: Attack starts the swing and the interval, then the routine
 * waits and tests reach and health before it deals damage. SetAttackData must come first, since
 * the reach is 0 until then.
 */
#include "game/enemies/MeleeAttack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/AiBattleLink.h"

namespace game {

void MeleeAttack::SetAttackData(float m_Damage, float m_Span, float m_Range,
                                const std::shared_ptr<SportPlayerInfo>& pInfo)
{
    AttackAgentBase::SetAttackData(m_Damage, m_Span, m_Range, pInfo);
    // A range of 2 gives a reach of 2.5, and AttackDistance reports that same figure.
    attackSuccessDistance = m_Range + 0.5f;
}

void MeleeAttack::Attack(engine::Transform* target)
{
    if (animator) animator->Play("Attack", 0, 0.0f);
    MarkAttackStart();
    StartRoutine(CheckAttackSuccess(target));
}

engine::Routine MeleeAttack::CheckAttackSuccess(engine::Ref<engine::Transform> target)
{
    co_await engine::WaitForSeconds(attackSuccessTime);
    // A target gone meanwhile is a miss.
    engine::Transform* victim = target.Get();
    if (!victim || !IsWithinReach(*victim, attackSuccessDistance, attackSuccessAngle)) co_return;
    HealthManager* health = HealthManager::FindOn(victim->GetSceneObject());
    if (!health) co_return;
    // Comes after the tests, so a miss plays no effect.
    AiBattleLink::Current().PlayZhuaEffect();
    health->TakeDamage(HealthManager::EnvironmentUID, damage, GetSceneObject());
}

}  // namespace game
