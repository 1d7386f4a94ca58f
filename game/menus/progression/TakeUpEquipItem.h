#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class EquipItem;
class RewardCardItem;

// A slot of the battle-royale lobby showing one collected equipment or attachment card.
class TakeUpEquipItem : public engine::Behaviour
{
public:
    engine::Ref<EquipItem> _equipItem;

    void ShowEquip(const RewardCardItem& card);
    void HideEquip();
    bool Showing() const;
};

}  // namespace game
