#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EquipEnum.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/OrderedMap.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/arsenal/Weapon3DItem.h"
#include "game/menus/progression/ChargeItem.h"

#include <memory>

namespace game {

// The first-charge gift: the first gun of the table the player lacks and one equipment piece per widget, each of
// another slot; claimed once, into the reward-card panel.
class UIFirstChargePanel : public UIBase
{
public:
    static constexpr int MaxQueuedPieces = 3;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Get;
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::SceneObject> _equipParent;  // the ChargeItem widgets
    engine::Ref<engine::RawImage> _gunImg;          // the gift gun, filmed by its preview
    engine::Ref<engine::Text> _gunName;
    engine::Ref<engine::SceneObject> _claimed;  // shown instead of the claim button once claimed

    std::shared_ptr<GunData> _newGunData;
    OrderedMap<EquipEnum, std::shared_ptr<EquipData>> _newEquipDataDic;
    engine::Ref<Weapon3DItem> weapon3DItem;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void InitSet();
    // Draws a piece of a slot the gift does not hold yet; false when none turned up.
    bool GetEquipCard(ChargeItem& item);
    void Get();

protected:
    void Start() override;

private:
    void ShowClaimState();
    void ShowPreview(bool shown);
    bool initialised = false;
};

}  // namespace game
