#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// A bot builds a shield or a stair in front of itself, by the skills of its participant record.
class MyBuildSkill : public engine::ai::FsmAction
{
public:
    engine::ai::OwnerDefault sceneNode;
    engine::ai::SharedString ShieldPrefab;  // the pieces are the player's own templates
    engine::ai::SharedString StairPrefab;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;
};

}  // namespace game
