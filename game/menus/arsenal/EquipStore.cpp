/*
 * Gives access to the bag and worn equipment inside the save, creating either container on first
 * use. The returned references point into the save itself, so changes through them are changes to
 * the save.
 */
#include "game/menus/arsenal/EquipStore.h"

#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>

namespace game::EquipStore {

std::vector<Item>& Bag()
{
    auto& bag = SaveData::Instance().PlayerData.PlayerSpaceEquipList;
    if (!bag) bag.emplace();
    return *bag;
}

OrderedMap<EquipEnum, Item>& Worn()
{
    auto& worn = SaveData::Instance().PlayerData.PlayerEquipEquipDic;
    if (!worn) worn.emplace();
    return *worn;
}

Item WornItem(EquipEnum kind)
{
    const auto& worn = Worn();
    // Uses find, as a lookup must not add an entry for the kind.
    const auto found = worn.find(kind);
    return found == worn.end() ? nullptr : found->second;
}

void PutInBag(int index, Item item)
{
    if (index < 0) return;
    auto& bag = Bag();
    // Writing index 7 to a bag of 5 grows it to 8, leaving entries 5 and 6 null.
    if (static_cast<int>(bag.size()) <= index) bag.resize(static_cast<std::size_t>(index) + 1);
    bag[static_cast<std::size_t>(index)] = std::move(item);
}

// 60 entries give 59 / 6 * 6 + 6 = 60 cells, and 61 give 66.
int CellCount(int entries) { return std::max((entries - 1) / 6 * 6 + 6, 60); }

void BroadcastWornChanged()
{
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerPower);
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerEquipPropInfo);
}

}  // namespace game::EquipStore
