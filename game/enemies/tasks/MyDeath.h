#pragma once
#include "game/enemies/tasks/TargetedTask.h"

namespace game {

// Dying: the body dies through its controller. The death takes the trees with it, so it is carried out once.
class MyDeath : public TargetedTask
{
public:
    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnStart() override;
    engine::ai::TaskStatus OnUpdate() override;
};

}  // namespace game
