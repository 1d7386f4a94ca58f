#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/save/CardEnum.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace game {

class EquipData;
class WeaponEquipData;
class RewardCardItem;

// A battle-royale pickup: each time it is enabled it rolls an attachment (7 in 10) or a piece of equipment, settles
// onto the ground below, and tells the bag's tip list when the player steps onto it and off again.
class EquipCollectItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _equipBox, _weaponEquipBox;  // the two looks
    std::shared_ptr<EquipData> _equip;
    std::shared_ptr<WeaponEquipData> _weaponEquip;
    CardEnum _type = CardEnum::WEAPONEQUIP;
    std::shared_ptr<RewardCardItem> _thisCard;
    bool _isShow = false;

    static constexpr float AttachmentOdds = 0.7f;

    void RollContent();

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine SettleOnGround();
};

}  // namespace game
