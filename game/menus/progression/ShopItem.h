#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/state/PurchaseData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// One offer of the shop tab: name, icon, amount, price and its bonus badges. Money packs are bought here with gold
// bars; gold-bar packs open the offer dialog.
class ShopItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Discount;
    engine::Ref<engine::Text> text_Num;
    engine::Ref<engine::Image> image_Icon;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::SceneObject> DiscountParent;
    engine::Ref<engine::Image> image_Discount;  // the first badge
    engine::Ref<engine::SceneObject> _goldImg;  // gold-bar mark beside the price
    std::vector<engine::Ref<engine::Image>> DiscountImageList;

    int ShopID = 0;
    std::shared_ptr<PurchaseData> purchase;

    void Init(int shopid, std::shared_ptr<PurchaseData> offer);
    void SetPurchaseDiscount();
    void Fresh() { Init(ShopID, purchase); }
    void BuyItem();
    // The badge sprite "Prefabs/UI/Discount/<name>".
    static std::shared_ptr<engine::Sprite> GetDiscountImage(std::string_view name);

protected:
    void Start() override;

private:
    void BuyWithGold(int price);
    void BuyWithMoney(int price);
    engine::Image* Badge(std::size_t index);
};

}  // namespace game
