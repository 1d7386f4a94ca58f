/*
 * Fills the shop grid from the gun table. The first opening filters and sorts the table into
 * gunDatas and copies one card per entry, with card i showing gunDatas[i]; later openings only
 * show the panel again.
 */
#include "game/menus/arsenal/UIWeaponStore.h"

#include "engine/core/Log.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/RowCopies.h"

#include <algorithm>

namespace game {

std::vector<std::shared_ptr<GunData>> UIWeaponStore::ForSale(const std::vector<std::shared_ptr<GunData>>& table)
{
    std::vector<std::shared_ptr<GunData>> guns;
    // Null entries are dropped here, which lets the comparison below dereference without checks.
    for (const auto& gun : table)
        if (gun && !GunUpgradeRules::SavedGun(SaveData::Instance(), gun->ID)) guns.push_back(gun);
    // Guns given as star/price 2/500, 1/900 and 1/300 come out as 1/300, 1/900, 2/500; equal pairs
    // keep their table order.
    std::stable_sort(guns.begin(), guns.end(), [](const auto& a, const auto& b) {
        return a->Star != b->Star ? a->Star < b->Star : a->Price < b->Price;
    });
    return guns;
}

void UIWeaponStore::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (built) return;
    built = true;
    FreshGunDatas();
    SetGunInfo();
}

void UIWeaponStore::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

// Replaces only the list; the cards follow it when SetGunInfo runs, so the list has to be
// refreshed first.
void UIWeaponStore::FreshGunDatas()
{
    gunDatas = ForSale(MediumManager::Instance()->GetGunDatas());
    engine::Log::Info("武器个数:" + std::to_string(gunDatas.size()));
}

void UIWeaponStore::SetGunInfo()
{
    weaponStorItems = CopyRows<WeaponStorItem>(WeaponParent.Get(), gunDatas.size());
    for (std::size_t i = 0; i < weaponStorItems.size(); ++i)
        if (WeaponStorItem* card = weaponStorItems[i].Get()) card->Init(gunDatas[i]);
}

}  // namespace game
