#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

class CustomEntityLogic;

// Attacks through another body (the one in `targetSceneNode`, else this one) at `targetLookAt`: the hook by which
// a skill makes a body strike.
class MyTreateSkill : public TargetedTask
{
public:
    engine::ai::SharedSceneObject targetLookAt;
    engine::ai::SharedVector3 worldPosition;
    int AttackType = 0;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;

private:
    engine::Ref<MonsterAgent> striker;
};

}  // namespace game
