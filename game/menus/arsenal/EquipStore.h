#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EquipEnum.h"
#include "game/framework/save/OrderedMap.h"

#include <memory>
#include <vector>

namespace game {

// The player's worn equipment and bag as the equipment panel and its drags change them: the save's own records,
// made empty where a save still lacks them.
namespace EquipStore {

using Item = std::shared_ptr<EquipData>;

std::vector<Item>& Bag();
OrderedMap<EquipEnum, Item>& Worn();
// None for an empty slot or a slot without an entry.
Item WornItem(EquipEnum kind);
// Bag entry `index`, the bag padded with empty entries up to it first.
void PutInBag(int index, Item item);
// Cells the bag grid shows for a bag of `entries`: whole rows of 6, at least 60.
int CellCount(int entries);
// Tells the power figure and the stat rows that the worn equipment changed.
void BroadcastWornChanged();

}  // namespace EquipStore
}  // namespace game
