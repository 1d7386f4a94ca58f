#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveGunData.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

// One gun card of the arsenal: name, level, price, four stat bars and the gun-card bar; owned guns can be chosen
// as the main weapon, the others bought.
class WeaponItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Button> btn_Select;
    engine::Ref<engine::SceneObject> Activated;   // owned mark
    engine::Ref<engine::SceneObject> unknowBg;    // backdrop of a gun not owned
    engine::Ref<engine::SceneObject> newBg;       // backdrop shown when the gun has no icon
    engine::Ref<engine::SceneObject> PropParent;  // four bars: firepower, ammunition, critical strike, accuracy
    engine::Ref<engine::Text> text_Cardnum;
    engine::Ref<engine::Slider> slider_Card;
    engine::Ref<engine::SceneObject> scanLight;  // shown when the card bar is full
    engine::Ref<engine::SceneObject> image_Select;
    engine::Ref<engine::Image> weaponIcon;

    int GunID = 0;
    std::shared_ptr<GunData> data;
    int price = 0;
    std::shared_ptr<SaveGunData> saveGun;  // none while the gun is not owned

    void Init(std::shared_ptr<GunData> gun);
    void SetShowState();
    void FreshCardInfo();
    void SetSelected(bool selected);
    // Makes this gun the main weapon (an owned sub weapon swaps places with it).
    void SelectWeapon();
    // Buys the gun at its shop price and shows it as new.
    void BuyGun();
    // "LV.07".
    static std::string LevelText(int level, std::string_view prefix = "LV.");
    // "cards/need", or "cards/MAX" at the top level.
    static std::string CardText(int cards, int level);

protected:
    void Start() override;

private:
    void FreshGunPropInfo();
    bool buyWired = false;
};

}  // namespace game
