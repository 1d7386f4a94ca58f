/*
 * Shows the offer held in MediumManager::purchaseData and sells it through the store. Opening
 * copies the offer into Purchase and fills the lines; the buy button hands it to the store with a
 * callback, which grants it by kind, saves, and then updates the dialog if it still exists. The
 * granting methods are static because they must work without a dialog.
 */
#include "game/menus/progression/UIPurchasePanel.h"

#include "engine/core/LiveCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Store.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/progression/ShopRules.h"

#include <functional>

namespace game {

void UIPurchasePanel::Start()
{
    BindClick(btn_Back, this, std::mem_fn(&UIPurchasePanel::ClosePanel));
    BindClick(btn_Close, this, std::mem_fn(&UIPurchasePanel::ClosePanel));
    BindClick(btn_Buy, this, std::mem_fn(&UIPurchasePanel::BuyClick));
}

void UIPurchasePanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    FreshStoreItemShow();
}

void UIPurchasePanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIPurchasePanel::ClosePanel()
{
    UIBase::ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
}

// The extra line is the second child of purchaseParent. It is copied from the main line the first
// time and found again by its index later, so reordering the children would break the lookup.
PurchaseItem* UIPurchasePanel::RemoveAdLine()
{
    engine::Transform* parent = purchaseParent ? purchaseParent->GetTransform() : nullptr;
    if (!parent || !purchaseItem) return nullptr;
    if (parent->GetChildCount() > 1) return parent->GetChild(1)->GetSceneObject()->GetComponent<PurchaseItem>();
    return engine::Instantiate(purchaseItem.Get(), parent);
}

void UIPurchasePanel::FreshStoreItemShow()
{
    Purchase = MediumManager::Instance()->purchaseData;
    // Everything is hidden before the offer is checked, so a line of an earlier offer can't stay
    // visible.
    if (engine::SceneObject* parent = purchaseParent.Get())
        for (int i = 0; i < parent->GetTransform()->GetChildCount(); ++i)
            parent->GetTransform()->GetChild(i)->GetSceneObject()->SetActive(false);
    if (!Purchase) {
        engine::Log::Error("The offer dialog opened without an offer; nothing can be bought");
        return;
    }
    const PurchaseReward* bonus = ShopRules::Bonus(Purchase->ID);
    if (bonus && bonus->RemoveAd == 1)
        if (PurchaseItem* line = RemoveAdLine())
            line->Init("RemoveAd", MediumManager::Instance()->LocalTextOr("1368", "REMOVE ADS"), 1);
    // An offer without a bonus record counts with a multiplier of 1.
    if (purchaseItem) purchaseItem->Init(Purchase->IconName, Purchase->RewardContent, bonus ? bonus->Bei : 1);
    if (text_Buytext) text_Buytext->text = " " + ShopRules::Shown(Purchase->Money);
}

void UIPurchasePanel::BuyClick()
{
    if (!Purchase || buying) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    buying = true;
    // The callback holds its own pointer to the offer, since Purchase may be replaced while the
    // store is busy. The dialog is held through a Ref and looked up again, because it may be gone
    // by then.
    const std::shared_ptr<PurchaseData> offer = Purchase;
    const engine::Ref<UIPurchasePanel> self(this);
    engine::PlatformServices::Get().GetStore().Purchase(
        ShopRules::ProductId(*offer), [self, offer](engine::PurchaseOutcome outcome) {
            UIPurchasePanel* panel = self.Get();
            // Cleared before the outcome is looked at, so a failed or cancelled purchase can be
            // tried again.
            if (panel) panel->buying = false;
            if (outcome != engine::PurchaseOutcome::Purchased) {
                engine::Log::Info("Purchase of offer " + std::to_string(offer->ID) + " not completed; nothing granted");
                return;
            }
            // Paid for: granted even when the dialog is gone.
            BuyCallBack(*offer);
            if (panel) panel->Granted(*offer);
        });
}

// A gold offer stays open and is drawn again because its bonus has just been used up; a permit
// closes the dialog.
void UIPurchasePanel::Granted(const PurchaseData& offer)
{
    if (offer.PurchaseRewardEnum == PurchaseRewardEnum::Gold) FreshStoreItemShow();
    if (offer.PurchaseRewardEnum == PurchaseRewardEnum::Permit) ClosePanel();
}

void UIPurchasePanel::BuyCallBack(const PurchaseData& offer)
{
    switch (offer.PurchaseRewardEnum) {
    case PurchaseRewardEnum::Gold:
        BuyGoldSuccess(offer);
        break;
    case PurchaseRewardEnum::Permit:
        BuyPermitSuccess();
        break;
    case PurchaseRewardEnum::Money:
    // These kinds grant nothing here and leave before the save.
    case PurchaseRewardEnum::Box:
        return;
    }
    SaveManager::Save();
}

void UIPurchasePanel::BuyGoldSuccess(const PurchaseData& offer)
{
    // An amount that can't be worked out counts as 0.
    const int amount = ShopRules::Amount(offer, offer.RewardContent).value_or(0);
    PurchaseReward* bonus = ShopRules::Bonus(offer.ID);
    const int bei = bonus ? bonus->Bei : 1;
    AudioManager::Instance()->PlaySound(AudioType::money);
    // An amount of 100 with a multiplier of 2 adds 200 gold, while the fly-in count is taken from
    // the plain 100.
    GameManager::Instance()->ChangePlayerGold(amount * bei, ShopRules::PackFlyInCount(amount));
    // The multiplier is read into bei above, then reset, so it serves one purchase only.
    if (bonus) bonus->Bei = 1;
    if (bonus && bonus->RemoveAd == 1) {
        SaveData& save = SaveData::Instance();
        save.SystemData.IsRemoveAD = true;
        // Ads are removed once for the whole game, so the extra is cleared in every pack's record
        // and not just in the one bought.
        for (auto& [id, record] : *save.SavePurchaseDataDic)
            if (record) record->RemoveAd = 0;
    }
    // Sent after the records change, so that listeners read the new values.
    EventCenter::Broadcast(EventTypeEnum::FreshShopItem);
}

void UIPurchasePanel::BuyPermitSuccess()
{
    EventCenter::Broadcast(EventTypeEnum::PermitBuySuccessCallBack);
    // Bought with the level pass closed: the track is still the player's.
    SaveData::Instance().Senior = true;
}

}  // namespace game
