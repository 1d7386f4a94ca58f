#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/state/PurchaseData.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/ShopItem.h"

#include <memory>
#include <vector>

namespace game {

// The shop tab: one card per offer of the catalogue, in catalogue order.
class UIShopPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SceneObject> ItemParent;
    engine::Ref<ShopItem> shopItem;  // the card template, itself the first card
    std::vector<engine::Ref<ShopItem>> shopItems;
    std::vector<std::shared_ptr<PurchaseData>> purchaseDatas;

    void OnEnter() override;
    void OnExit() override;
    void InitShopItem();
    void FreshShopItem();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool built = false;
};

}  // namespace game
