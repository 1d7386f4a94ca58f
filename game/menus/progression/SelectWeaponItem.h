#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/GunData.h"

#include <memory>

namespace game {

// An owned gun in a picker list: shown only for a gun that is neither the main nor the sub gun; a click makes it
// the main (or the sub) gun.
class SelectWeaponItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_GunName;
    engine::Ref<engine::Image> image_Weapon;
    engine::Ref<engine::Button> btn_Click;
    engine::Ref<engine::Image> _arrows;
    engine::Ref<engine::Text> _HotAttack;
    int GunID = 0;
    std::shared_ptr<GunData> data;
    bool IsMainWeapon = false;

    void Init(std::shared_ptr<GunData> gunData, bool isMain);
    void ClickWeapon();

    // The gun's picture: its rendered icon, else the gun atlas's sprite of its name.
    static void ShowGunPicture(const GunData& gun, engine::Image* image);

protected:
    void Start() override;
};

}  // namespace game
