#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

class EquipCollectItem;
class RewardCardItem;

// The tip card of the pickup the player stands on: its name, stat and icon; a tap takes it into the bag.
class EquipTips : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Prop;
    engine::Ref<engine::Image> image_Equip;
    std::shared_ptr<RewardCardItem> _thisCard;
    engine::Ref<EquipCollectItem> _thisEquipCollectItem;

    void Init(EquipCollectItem& pickup);
    void CollectItem();
};

}  // namespace game
