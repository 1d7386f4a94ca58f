#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/enemies/IAttackAgent.h"

namespace engine {
class Transform;
}

namespace game {

// What every attack component shares: the damage, reach and repeat interval its body's rows give it, and the
// strict repeat gate (the first attack is allowed at once).
class AttackAgentBase : public engine::Behaviour, public IAttackAgent
{
public:
    float damage = 0.0f;
    float attackDistance = 0.0f;
    float repeatAttackDelay = 0.0f;  // seconds
    float lastAttackTime = 0.0f;     // seconds of game time
    float attackAngle = 0.0f;

    void SetAttackData(float m_Damage, float m_Span, float m_Range,
                       const std::shared_ptr<SportPlayerInfo>& pInfo) override;
    float AttackDistance() override { return attackDistance; }
    bool CanAttack() override;
    float AttackAngle() override { return attackAngle; }

    // The target is at most `distance` away and at most `angle` degrees off the body's forward direction.
    bool IsWithinReach(const engine::Transform& target, float distance, float angle) const;
    // The target's direction, height ignored, is at most `angle` degrees off the body's forward direction.
    bool IsFacingFlat(const engine::Transform& target, float angle) const;

protected:
    void Awake() override;
    // lastAttackTime = now.
    void MarkAttackStart();

    engine::Ref<engine::Animator> animator;

private:
    bool hasAttacked = false;
};

}  // namespace game
