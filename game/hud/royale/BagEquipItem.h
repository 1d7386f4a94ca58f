#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/menus/arsenal/EquipItem.h"

#include <memory>

namespace game {

class CollectEquipUIMng;
class RewardCardItem;

// One slot of the battle royale's bag: the card view of what it holds (filled while that view shows) and the
// selection mark.
class BagEquipItem : public engine::Behaviour
{
public:
    engine::Ref<EquipItem> _equipItem;
    engine::Ref<engine::SceneObject> _select;
    std::shared_ptr<RewardCardItem> _thisRewardCard;
    engine::Ref<CollectEquipUIMng> _ceUIMng;

    void Init(CollectEquipUIMng& owner);
    void SetData(std::shared_ptr<RewardCardItem> card);
    void HideData();
    void ShowSelectTip();
    void HideSelectTip();
    void ThisClick();
    bool IsFilled() const;
};

}  // namespace game
