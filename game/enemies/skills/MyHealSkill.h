#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// A zombie heals over time: a heal buff on its buff host.
class MyHealSkill : public engine::ai::FsmAction
{
public:
    engine::ai::OwnerDefault sceneNode;
    bool everyFrame = false;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override;
    void OnEnter() override;
};

}  // namespace game
