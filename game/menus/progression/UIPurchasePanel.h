#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/state/PurchaseData.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/PurchaseItem.h"

#include <memory>

namespace game {

// The offer dialog of a gold-bar pack or of the level pass's premium track. Its buy button pays through the
// platform's store; only a completed purchase grants the offer.
class UIPurchasePanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Text> text_Buytext;
    engine::Ref<PurchaseItem> purchaseItem;  // the main line, first child of purchaseParent
    engine::Ref<engine::SceneObject> purchaseParent;
    std::shared_ptr<PurchaseData> Purchase;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void FreshStoreItemShow();
    // The buy button: asks the store; a second press while the store is busy does nothing.
    void BuyClick();
    // Grants the offer by its kind; a paid grant is saved at once.
    static void BuyCallBack(const PurchaseData& offer);
    static void BuyGoldSuccess(const PurchaseData& offer);
    static void BuyPermitSuccess();

protected:
    void Start() override;

private:
    void Granted(const PurchaseData& offer);
    PurchaseItem* RemoveAdLine();
    bool buying = false;
};

}  // namespace game
