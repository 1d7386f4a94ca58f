/*
 * Fills the shop with cards and refreshes them on request. OnEnter fetches the offers and Start
 * builds the cards from them, so the offers must be there before InitShopItem can do its work.
 * After that the FreshShopItem event updates the cards in place.
 */
#include "game/menus/progression/UIShopPanel.h"

#include "engine/core/LiveCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/PanelLook.h"

namespace game {

void UIShopPanel::Start()
{
    EventCenter::AddListener(EventTypeEnum::FreshShopItem, CallBack<>(this, &UIShopPanel::FreshShopItem));
    InitShopItem();
}

void UIShopPanel::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::FreshShopItem, CallBack<>(this, &UIShopPanel::FreshShopItem));
}

void UIShopPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (purchaseDatas.empty()) purchaseDatas = MediumManager::Instance()->GetPurchaseDatas();
}

void UIShopPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIShopPanel::InitShopItem()
{
    // An empty offer list returns before built is set, so a later call can still build the cards;
    // once built, a repeat call makes no duplicates.
    if (built || !shopItem || purchaseDatas.empty()) return;
    built = true;
    shopItems = {shopItem};
    engine::Transform* parent = ItemParent ? ItemParent->GetTransform() : shopItem->GetTransform()->GetParent();
    // Starts at 1 because the template itself serves offer 0: five offers make four copies.
    for (std::size_t i = 1; i < purchaseDatas.size(); ++i) {
        ShopItem* card = engine::Instantiate(shopItem.Get(), parent);
        if (!card) continue;
        shopItems.emplace_back(card);
        card->Init(purchaseDatas[i]->ID, purchaseDatas[i]);
    }
    // Set up last, so the copies are taken from a template that this method has not yet filled.
    shopItem->Init(purchaseDatas.front()->ID, purchaseDatas.front());
}

void UIShopPanel::FreshShopItem()
{
    engine::Log::Info("刷新商城信息显示");
    for (const auto& card : shopItems)
        if (ShopItem* item = card.Get()) item->Fresh();
}

}  // namespace game
