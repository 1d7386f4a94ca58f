#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/enemies/AttackAgentBase.h"

#include <memory>

namespace game {

// A monster's thrown missile: plays "MissileAttack" and, attackSuccessTime later, launches a missile from the
// spawn point at where the target stands then.
class RemoteAttack : public AttackAgentBase
{
public:
    float attackSuccessTime = 0.6f;
    float attackStopTime = 0.0f;
    std::shared_ptr<engine::Template> MissileObj;  // its root is stored inactive
    engine::Ref<engine::Transform> MissileSpawnPoint;

    void Attack(engine::Transform* target) override;

private:
    engine::Routine CheckAttackSuccess(engine::Ref<engine::Transform> target);
    engine::Routine CheckStop();
};

}  // namespace game
