#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// A zombie's attack: it stands, turns to the target and strikes whenever its attack is ready.
class MyAttack : public TargetedTask
{
public:
    engine::ai::SharedSceneObject targetLookAt;
    engine::ai::SharedBool isJumping;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
};

}  // namespace game
