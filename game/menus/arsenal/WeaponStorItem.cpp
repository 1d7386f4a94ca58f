/*
 * Shows one gun for sale in the shop and passes its purchase on. Init chooses the currency marker
 * and the price text from the gun's currency, then SetShowState sets the icon and fills the stat
 * rows from the gun's table values. BuyGun hands the card's own scene object to GunPurchase and
 * deactivates it when the call returns true. Init must store a gun first, since SetShowState and
 * the stat rows read it unchecked.
 */
#include "game/menus/arsenal/WeaponStorItem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/menus/arsenal/GunPurchase.h"
#include "game/menus/arsenal/NewPropItem.h"

#include <functional>

namespace game {

namespace {
constexpr float IconRoom = 60.0f;     // the price's left inset on its button: the icon or badge and its margin
constexpr float RightMargin = 14.0f;  // and its right inset, off the button's rounded end
// Shares its order with the array in TableValue and the rows under PropParent. One index reads all
// three, so they have to be changed together.
constexpr PropEnum RowStats[] = {PropEnum::Firepower, PropEnum::Ammunition, PropEnum::CriticalStrike,
                                 PropEnum::Accuracy};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
float TableValue(const GunData& gun, int stat)
{
    // The index is used directly, so stat must be 0 to 3.
    const float values[] = {gun.Firepower, static_cast<float>(gun.Ammunition), gun.CriticalStrike, gun.Accuracy};
    return values[stat];
}
}  // namespace

float WeaponStorItem::Scale(int stat) { return stat == 0 ? 1200.0f : 50.0f; }

void WeaponStorItem::Init(std::shared_ptr<GunData> gun)
{
    data = std::move(gun);
    if (!data) return;
    GunID = data->ID;
    // Binds the handler once, however many times the card is filled.
    if (!buyWired) {
        BindClick(btn_Buy, this, std::mem_fn(&WeaponStorItem::BuyGun));
        buyWired = true;
    }
    if (text_Name) text_Name->text = data->ShowName;
    const GunPurchase::Currency currency = GunPurchase::CurrencyOf(*data);
    SetShown(obj_Money, currency == GunPurchase::Currency::Money);
    SetShown(obj_Gold, currency == GunPurchase::Currency::Gold);
    SetShown(adIcon, currency == GunPurchase::Currency::Video);
    if (text_Money) {
        text_Money->text = currency == GunPurchase::Currency::Video
                               ? MediumManager::Instance()->LocalTextOr("1282", "FREE")
                               : std::to_string(data->Price);
        // The price fills its button right of the currency icon or AD badge, which sit at its left end, so a long
        // word (a translation of FREE) never runs under them.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text_Money->GetTransform())) {
            // The right inset is negative because offsets count from the anchors. With anchors
            // stretched over a button 200 wide, the text runs from 60 to 186.
            rect->SetOffsetMin({IconRoom, 0.0f});
            rect->SetOffsetMax({-RightMargin, 0.0f});
        }
    }
    price = data->Price;
    SetShowState();
}

void WeaponStorItem::SetShowState()
{
    const auto sprite = MediumManager::Instance()->GetGunSprite(data->GunName);
    engine::Log::Info(std::string("枪图片") + (sprite ? data->GunName : std::string("null")));
    if (engine::Image* icon = weaponIcon.Get()) {
        icon->sprite = sprite;
        icon->GetSceneObject()->SetActive(sprite != nullptr);
    }
    FreshGunPropInfo();
}

void WeaponStorItem::FreshGunPropInfo()
{
    engine::SceneObject* rows = PropParent.Get();
    if (!rows) return;
    for (int i = 0; i < 4 && i < rows->GetTransform()->GetChildCount(); ++i) {
        engine::Transform* row = rows->GetTransform()->GetChild(i);
        // The bar takes a share and the text the value itself: a firepower of 600 fills 600 / 1200
        // = 0.5, an accuracy of 10 fills 10 / 50 = 0.2. A row lacking one of the two children
        // still gets the other.
        if (engine::Transform* bar = row->Find("Slider"))
            if (auto* slider = bar->GetSceneObject()->GetComponent<engine::Slider>())
                slider->SetValue(TableValue(*data, i) / Scale(i));
        if (engine::Transform* value = row->Find("PropValue"))
            if (auto* text = value->GetSceneObject()->GetComponent<engine::Text>())
                text->text = NewPropItem::ValueText(*data, RowStats[i]);
    }
}

void WeaponStorItem::BuyGun()
{
    if (!data) return;
    // When Buy returns false the card stays visible and can be pressed again.
    if (GunPurchase::Buy(data, GetSceneObject())) GetSceneObject()->SetActive(false);
}

}  // namespace game
