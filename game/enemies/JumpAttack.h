#pragma once
#include "game/enemies/AttackAgentBase.h"

namespace game {

// A monster's leap: plays "JumpAttack", whose animation events carry it out: StartJump speeds the agent up for
// the leap, CheckAttackEffect hurts a target within reach, EndJump stops the body.
class JumpAttack : public AttackAgentBase
{
public:
    float attackSuccessDistance = 2.5f;
    float attackSuccessAngle = 90.0f;  // degrees
    float jumpAccelerate = 30.0f;
    float jumpSpeed = 10.0f;
    engine::Ref<engine::Transform> attackTarget;

    void Attack(engine::Transform* target) override;

    // Animation events of "JumpAttack", in this order.
    void StartJump();
    void CheckAttackEffect();
    void EndJump();

protected:
    void Awake() override;
};

}  // namespace game
