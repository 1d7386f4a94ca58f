/*
 * Declares a one-step state machine action whose whole work happens in OnEnter, on the object that
 * sceneNode resolves to, by default the owner.
 */
#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// An exploding zombie is marked dead.
class MyExplodeSkill : public engine::ai::FsmAction
{
public:
    engine::ai::OwnerDefault sceneNode;

    void DeclareFields(engine::ai::FieldList& fields) override { fields.Add("sceneNode", sceneNode); }

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;
};

}  // namespace game
