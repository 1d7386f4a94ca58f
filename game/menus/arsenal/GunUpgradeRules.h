#pragma once
#include "game/framework/data/GunData.h"
#include "game/framework/data/PropEnum.h"
#include "game/framework/save/SaveData.h"

#include <memory>
#include <vector>

namespace game {

// The arsenal's numbers: what an upgrade costs, the order of the gun cards and where the card list scrolls.
namespace GunUpgradeRules {

// Money for the upgrade from `level`: 500 × 1.16^level in single precision, a half to the even neighbour.
int UpgradeCost(int level);
// The save record of an owned gun, or none.
std::shared_ptr<SaveGunData> SavedGun(const SaveData& save, int gunID);
// The owned guns of the table, then the others, each in table order. Null rows are skipped.
std::vector<std::shared_ptr<GunData>> OwnedFirst(const std::vector<std::shared_ptr<GunData>>& table,
                                                 const SaveData& save);
// The card grid's anchored y that brings card `index` of `count` into view: the end of the list for the last
// four cards, else whole rows of two from the fourth card on.
float ScrollTarget(int index, int count, float cellHeight, float gridHeight, float parentHeight);
// How full a gun's bar of the stat is: its value at the gun's level with its attachments over the stat's maximum;
// 0 for a zero maximum or a member outside the four.
float StatShare(int gunID, PropEnum prop);

}  // namespace GunUpgradeRules
}  // namespace game
