/*
 * Shows one shop offer and carries out its purchase. Init copies the offer into the widgets and
 * ends by laying out the bonus badges. A click reaches BuyItem, which splits by currency: cash
 * offers are handed to the purchase panel through MediumManager, while gold and money prices are
 * parsed first and then charged through GameManager. In both charging paths the deduction comes
 * first, and a refusal ends the purchase.
 */
#include "game/menus/progression/ShopItem.h"

#include "engine/core/LiveCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderAssets.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/RewardCardLook.h"
#include "game/menus/progression/ShopRules.h"

#include <functional>
#include <string>

namespace game {

namespace {
// Box icons are scaled to this height whatever their sprite's size: a 320-high sprite gets a
// factor of 0.5.
constexpr float BoxIconHeight = 160.0f;

}  // namespace

void ShopItem::Start() { BindClick(btn_Buy, this, std::mem_fn(&ShopItem::BuyItem)); }

void ShopItem::Init(int shopid, std::shared_ptr<PurchaseData> offer)
{
    ShopID = shopid;
    // The offer arrives by value, so Fresh can pass the item's own pointer and still hold the
    // offer after the move. A null offer leaves the widgets untouched and makes BuyItem do
    // nothing.
    purchase = std::move(offer);
    if (!purchase) return;
    if (text_Name) text_Name->text = ShopRules::Shown(purchase->Name);
    if (text_Discount) text_Discount->text.clear();
    if (engine::Image* icon = image_Icon.Get()) {
        auto sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::OtherAtlas, purchase->IconName);
        if (purchase->PurchaseRewardEnum == PurchaseRewardEnum::Box) {
            RewardCardLook::FitIcon(*icon, std::move(sprite), BoxIconHeight, true);
        } else {
            icon->sprite = std::move(sprite);
            icon->SetNativeSize();
        }
    }
    if (text_Num) text_Num->text = purchase->RewardContent;
    // Cash prices get one leading space, the others two. The price may also be a catalogue word
    // instead of digits, which Shown translates.
    if (text_Money)
        text_Money->text =
            (purchase->BuyCurrency == BuyCurrency::Cash ? " " : "  ") + ShopRules::Shown(purchase->Money);
    if (_goldImg) _goldImg->SetActive(purchase->BuyCurrency == BuyCurrency::Gold);
    SetPurchaseDiscount();
}

std::shared_ptr<engine::Sprite> ShopItem::GetDiscountImage(std::string_view name)
{
    return AssetManager::LoadAssetsFormResource<engine::Sprite>("Prefabs/UI/Discount/" + std::string(name));
}

// Returns the badge image at an index, growing the list on demand. Slot 0 is image_Discount itself
// and later slots are copies of it under DiscountParent, so index 2 on an empty list adds the
// original and two copies. Without a parent index 0 still works, but higher indexes not already in
// the list give null.
engine::Image* ShopItem::Badge(std::size_t index)
{
    if (DiscountImageList.empty() && image_Discount) DiscountImageList.push_back(image_Discount);
    while (DiscountImageList.size() <= index && image_Discount && DiscountParent)
        DiscountImageList.emplace_back(engine::Instantiate(image_Discount.Get(), DiscountParent->GetTransform()));
    return index < DiscountImageList.size() ? DiscountImageList[index].Get() : nullptr;
}

void ShopItem::SetPurchaseDiscount()
{
    const PurchaseReward* bonus = purchase ? ShopRules::Bonus(purchase->ID) : nullptr;
    if (!bonus) return;
    const std::vector<std::string> badges = ShopRules::Badges(bonus);
    for (std::size_t i = 0; i < badges.size(); ++i)
        if (engine::Image* badge = Badge(i)) {
            badge->sprite = GetDiscountImage(badges[i]);
            badge->GetSceneObject()->SetActive(true);
        }
    // Images are kept for reuse, not destroyed: if two exist and the offer now has one badge, the
    // image at index 1 is hidden.
    for (std::size_t i = badges.size(); i < DiscountImageList.size(); ++i)
        if (engine::Image* badge = DiscountImageList[i].Get()) badge->GetSceneObject()->SetActive(false);
}

void ShopItem::BuyItem()
{
    if (!purchase) return;
    if (purchase->BuyCurrency == BuyCurrency::Cash) {
        AudioManager::Instance()->PlaySound(AudioType::click);
        // The panel gets no argument, so the offer is stored before the push.
        MediumManager::Instance()->purchaseData = purchase;
        UIManager::Instance()->PushPanel(UIPanelType::UIPurchasePanel);
        return;
    }
    // A price that is not a number, such as the coming-soon word, stops the purchase here before
    // anything is charged.
    const std::optional<int> price = ShopRules::Amount(*purchase, purchase->Money);
    if (!price) return;
    if (purchase->BuyCurrency == BuyCurrency::Gold)
        BuyWithGold(*price);
    else
        BuyWithMoney(*price);
}

// Needs a non-null purchase, which BuyItem has checked. The reward switch is reached only after
// the deduction succeeded.
void ShopItem::BuyWithGold(int price)
{
    if (!GameManager::Instance()->ChangePlayerGold(-price, 2)) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        engine::Log::Info("金条不够");
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::money);
    switch (purchase->PurchaseRewardEnum) {
    case PurchaseRewardEnum::Money: {
        engine::Log::Info("购买的是金钱：" + purchase->Name);
        // The number of coins flying in follows the gold price, not the money received: a price of
        // 100 gives 4.
        if (const auto amount = ShopRules::Amount(*purchase, purchase->RewardContent))
            GameManager::Instance()->ChangePlayerMoney(*amount, ShopRules::CardFlyInCount(price));
        break;
    }
    case PurchaseRewardEnum::Box: {
        engine::Log::Info("购买的是箱子：" + purchase->Name);
        MediumManager* medium = MediumManager::Instance();
        medium->isJustOpenCard = false;
        medium->isRewardShowOpen = false;
        // The box's level is the fourth character of its icon ("Box1").
        const std::string& icon = purchase->IconName;
        // The length test keeps the index in range. "Box3" gives level 3, while "Box" or "BoxA"
        // falls back to 1.
        medium->BoxLevel = icon.size() > 3 && icon[3] >= '0' && icon[3] <= '9' ? icon[3] - '0' : 1;
        UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
        break;
    }
    case PurchaseRewardEnum::Gold:
        engine::Log::Info("购买的是金条：" + purchase->Name);
        break;
    case PurchaseRewardEnum::Permit:
        break;
    }
}

void ShopItem::BuyWithMoney(int price)
{
    if (!GameManager::Instance()->ChangePlayerMoney(-price, 2)) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        engine::Log::Info("钱币不够");
        return;
    }
    if (purchase->PurchaseRewardEnum == PurchaseRewardEnum::Gold) engine::Log::Info("购买的是金条：" + purchase->Name);
}

}  // namespace game
