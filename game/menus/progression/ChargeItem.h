#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/EquipData.h"

namespace game {

// One equipment piece of the first-charge gift: its icon and count.
class ChargeItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _rewardImg;
    engine::Ref<engine::Text> _rewardCount;

    void Init(const EquipData& equipment, int count);
};

}  // namespace game
