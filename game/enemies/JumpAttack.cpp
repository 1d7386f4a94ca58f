/*
 * Splits a leap between one Attack call, which starts the animation and stores the target, and
 * three messages registered by name in Awake, which carry out the rest. The target is kept as an
 * engine::Ref and looked up again at the hit test.
 */
#include "game/enemies/JumpAttack.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

void JumpAttack::Awake()
{
    AttackAgentBase::Awake();
    RegisterMessage("StartJump", [this](const engine::MessageArg&) { StartJump(); });
    RegisterMessage("CheckAttackEffect", [this](const engine::MessageArg&) { CheckAttackEffect(); });
    RegisterMessage("EndJump", [this](const engine::MessageArg&) { EndJump(); });
}

void JumpAttack::Attack(engine::Transform* target)
{
    if (animator) animator->Play("JumpAttack", 0, 0.0f);
    MarkAttackStart();
    attackTarget = target;
}

void JumpAttack::StartJump()
{
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
        agent->speed = jumpSpeed;
        agent->acceleration = jumpAccelerate;
    }
}

void JumpAttack::CheckAttackEffect()
{
    engine::Transform* target = attackTarget.Get();
    if (!target) {
        engine::Log::Error("无目标");
        return;
    }
    // The hit is judged by where the target stands now, not where it stood when the leap began.
    if (!IsWithinReach(*target, attackSuccessDistance, attackSuccessAngle)) return;
    if (auto* health = HealthManager::FindOn(target->GetSceneObject()))
        health->TakeDamage(HealthManager::EnvironmentUID, damage, GetSceneObject());
}

void JumpAttack::EndJump()
{
    if (auto* body = GetComponent<MonsterAgent>()) body->Stop();
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
        // Stop only switches the agent off, and UpdatePosition can switch it on again, so the
        // leap's speed is cleared too.
        agent->speed = 0.0f;
        agent->acceleration = 8.0f;
    }
}

}  // namespace game
