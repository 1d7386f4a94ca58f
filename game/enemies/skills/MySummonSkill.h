#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"

namespace game {

// A zombie summons a small spider minion on a ring around itself.
class MySummonSkill : public engine::ai::FsmAction
{
public:
    static constexpr const char* MinionPath = "Prefabs/Zombie/小蜘蛛";

    engine::ai::OwnerDefault sceneNode;
    engine::ai::SharedString SummonPrefab;  // not used: the minion is always the spider
    engine::ai::SharedFloat InitPosMin{2.0f};
    engine::ai::SharedFloat InitPosMax{4.0f};

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;
};

}  // namespace game
