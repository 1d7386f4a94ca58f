#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <vector>

namespace game {

class BagEquipItem;
class EquipCollectItem;
class EquipTips;

// The battle royale's bag on the HUD: the grid of slots with one selected and a delete button, the tips of the
// pickups the player stands on, and the bag-full notice. Hidden in every other mode.
class CollectEquipUIMng : public engine::Behaviour
{
public:
    static constexpr float NoticeSeconds = 2.0f;

    engine::Ref<engine::Button> btn_equipBag;
    engine::Ref<engine::SceneObject> _equipBagScroll;
    engine::Ref<engine::Transform> _equipBagContent;  // its children are the slots, in order
    engine::Ref<engine::Button> btn_deleteEquip;
    engine::Ref<engine::SceneObject> _equipTipsScroll;
    engine::Ref<EquipTips> _theFirstEquipTips;  // the tip template, inside the tip list
    engine::Ref<engine::SceneObject> _tipsNotEnough;
    std::vector<engine::Ref<BagEquipItem>> _collectEquipItemList;
    std::vector<engine::Ref<EquipTips>> _showTipsRewardList;
    engine::Ref<BagEquipItem> _selectBagEquipItem;
    float _showTipsTimer = 0.0f;

    void InitSet();
    void ShowOrHideBag();
    void FreshBagShow();
    void ShowEquipTip(EquipCollectItem* pickup);
    void HideEquipTip(EquipCollectItem* pickup);
    void SelectCollectItem(BagEquipItem* slot);
    void DeleteEquip();
    void ShowTips();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
    void ShowSlots(bool select);
};

}  // namespace game
