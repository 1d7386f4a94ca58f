/*
 * Works out the arsenal's figures from the save, the gun table and MediumManager without changing
 * any of them.
 */
#include "game/menus/arsenal/GunUpgradeRules.h"

#include "game/framework/state/MediumManager.h"

#include <cmath>

namespace game::GunUpgradeRules {

int UpgradeCost(int level)
{
    // Level 1 costs 500 * 1.16 = 580; level 2 gives 672.8, rounded to 673. nearbyint follows the
    // current rounding mode, which by default sends halves to even.
    const float cost = 500.0f * std::pow(1.16f, static_cast<float>(level));
    return static_cast<int>(std::nearbyint(cost));
}

std::shared_ptr<SaveGunData> SavedGun(const SaveData& save, int gunID)
{
    // A save may have no gun dictionary at all, which counts as owning nothing.
    if (!save.SaveGunDataDic) return nullptr;
    const auto gun = save.SaveGunDataDic->find(gunID);
    return gun == save.SaveGunDataDic->end() ? nullptr : gun->second;
}

std::vector<std::shared_ptr<GunData>> OwnedFirst(const std::vector<std::shared_ptr<GunData>>& table,
                                                 const SaveData& save)
{
    std::vector<std::shared_ptr<GunData>> owned;
    std::vector<std::shared_ptr<GunData>> others;
    for (const auto& gun : table) {
        if (!gun) continue;
        (SavedGun(save, gun->ID) ? owned : others).push_back(gun);
    }
    owned.insert(owned.end(), others.begin(), others.end());
    return owned;
}

float ScrollTarget(int index, int count, float cellHeight, float gridHeight, float parentHeight)
{
    // Checked first, so it also covers lists of four cards or fewer: in a list of 10, index 6
    // already goes to the end.
    if (count - index <= 4) return gridHeight - parentHeight;
    // Index 5 of 12 gives 5 / 2 - 1 = 1 row, which keeps the row before the card in view; indices
    // 0 to 3 stay at the top.
    const int rows = index < 4 ? 0 : index / 2 - 1;
    return static_cast<float>(rows) * cellHeight;
}

float StatShare(int gunID, PropEnum prop)
{
    const MediumManager& medium = *MediumManager::Instance();
    const GunPropValue value = medium.GetGunPropValueByID(gunID) + medium.GetGunEquipAddPropValueByID(gunID);
    const GunPropValue top = medium.GetGunPropMaxValueByID(gunID);
    // Guards the division, so a stat whose maximum is 0 shows an empty bar.
    const auto share = [](float part, float maximum) { return maximum != 0.0f ? part / maximum : 0.0f; };
    switch (prop) {
    case PropEnum::Firepower:
        return share(value.firepower, top.firepower);
    case PropEnum::Ammunition:
        // Both counts are converted before dividing, since integer division would drop the
        // fraction.
        return share(static_cast<float>(value.ammunition), static_cast<float>(top.ammunition));
    case PropEnum::CriticalStrike:
        return share(value.criticalStrike, top.criticalStrike);
    case PropEnum::Accuracy:
        return share(value.accuracy, top.accuracy);
    default:
        return 0.0f;
    }
}

}  // namespace game::GunUpgradeRules
