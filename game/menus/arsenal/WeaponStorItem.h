#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"

#include <memory>

namespace game {

// One gun of the shop: its name, icon, table stats and price in money, gold bars or a video.
class WeaponStorItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Text> text_Money;
    engine::Ref<engine::SceneObject> obj_Money;
    engine::Ref<engine::SceneObject> obj_Gold;
    engine::Ref<engine::SceneObject> adIcon;
    engine::Ref<engine::SceneObject> PropParent;  // four rows, each with a "Slider" and a "PropValue" text
    engine::Ref<engine::Image> weaponIcon;

    int GunID = 0;
    std::shared_ptr<GunData> data;
    int price = 0;

    void Init(std::shared_ptr<GunData> gun);
    void SetShowState();
    // Buys at the card's price; a bought card hides itself.
    void BuyGun();
    // Firepower over 1200, the others over 50.
    static float Scale(int stat);

private:
    void FreshGunPropInfo();
    bool buyWired = false;
};

}  // namespace game
