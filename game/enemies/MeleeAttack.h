#pragma once
#include "engine/core/Routine.h"
#include "game/enemies/AttackAgentBase.h"

namespace game {

// A monster's strike: plays "Attack" and, attackSuccessTime later, hurts the target when it is still within
// reach (range + 0.5) and 120° of the body's forward direction.
class MeleeAttack : public AttackAgentBase
{
public:
    float attackSuccessAngle = 120.0f;  // degrees
    float attackSuccessDistance = 0.0f;
    float attackSuccessTime = 0.5f;  // seconds from the swing's start to the hit test

    MeleeAttack() { attackAngle = 120.0f; }

    void SetAttackData(float m_Damage, float m_Span, float m_Range,
                       const std::shared_ptr<SportPlayerInfo>& pInfo) override;
    float AttackDistance() override { return attackSuccessDistance; }
    void Attack(engine::Transform* target) override;

private:
    engine::Routine CheckAttackSuccess(engine::Ref<engine::Transform> target);
};

}  // namespace game
