#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// An exploding zombie is counted, leaves the enemy list and sets off its blast.
class MyRemoveList : public engine::ai::FsmAction
{
public:
    engine::ai::OwnerDefault sceneNode;
    engine::ai::SharedString ExplodeObj{std::string("Prefabs/Particle/ZombieBlast")};
    engine::ai::SharedSceneObject ExplodePos;  // none: the body itself

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;
};

}  // namespace game
