#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// A bot heals itself by the needle skill's percentage of its record's health.
class MyNeedleSkill : public engine::ai::FsmAction
{
public:
    engine::ai::OwnerDefault sceneNode;
    engine::ai::SharedString NeedleEffect;  // resource path of the effect

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;
};

}  // namespace game
