#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/data/GunData.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/arsenal/WeaponStorItem.h"

#include <memory>
#include <vector>

namespace game {

// The gun shop tab: every gun not owned when the menu scene opened, cheapest rarity first.
class UIWeaponStore : public UIBase
{
public:
    engine::Ref<engine::SceneObject> WeaponParent;  // card grid; child 0 is the card template
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<WeaponStorItem>> weaponStorItems;
    std::vector<std::shared_ptr<GunData>> gunDatas;

    void OnEnter() override;
    void OnExit() override;
    void FreshGunDatas();

    // The guns of the table the save does not hold, by star and then price.
    static std::vector<std::shared_ptr<GunData>> ForSale(const std::vector<std::shared_ptr<GunData>>& table);

private:
    void SetGunInfo();
    bool built = false;  // the list is built once per menu scene
};

}  // namespace game
