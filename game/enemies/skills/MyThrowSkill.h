#pragma once
#include "engine/ai/FsmAction.h"
#include "engine/ai/Shared.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

// A bot throws one of its grenades at its tree's target, 45 degrees up, as fast as the target is far (at most 12).
class MyThrowSkill : public engine::ai::FsmAction
{
public:
    static constexpr float HandScale = 2.628573f;
    // A record-less thrower's grenade: the frag, with this damage and no attacker credited.
    static constexpr float RecordlessDamage = 20.0f;

    engine::ai::OwnerDefault sceneNode;
    engine::ai::SharedString FragPrefab{std::string("Prefabs/Missile/Frag")};
    engine::ai::SharedString SmokePrefab{std::string("Prefabs/Missile/Smoke")};
    engine::ai::SharedString FreezePrefab{std::string("Prefabs/Missile/Freeze")};
    engine::ai::SharedString FirePrefab{std::string("Prefabs/Missile/Fire")};
    engine::ai::SharedSceneObject Target;

    std::vector<int> throwIds;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void Reset() override { sceneNode.UseOwner(); }
    void OnEnter() override;

private:
    const std::string& PrefabFor(int id) const;
    engine::Routine ThrowItem(engine::Ref<engine::SceneObject> grenade, engine::Ref<engine::SceneObject> body,
                              engine::Ref<engine::SceneObject> target);
};

}  // namespace game
