#pragma once
#include <memory>

namespace game {

class EquipCollectItem;
class RewardCardItem;

// The battle royale's bag, SaveData::CollectEquipList: at most Capacity cards in the order they were collected.
// Collecting takes the pickup's card into the bag and off the ground; a full bag takes nothing.
class ChickenBag
{
public:
    static constexpr int Capacity = 20;

    static int Count();
    static bool IsFull() { return Count() >= Capacity; }
    // False (and nothing changes) when the bag is full or the pickup holds no card.
    static bool Collect(EquipCollectItem& pickup);
    // Removes the card at the slot; false outside the bag.
    static bool Delete(int slot);
    // Removes the first entry that is this very card, telling nobody; false when the bag does not hold it.
    static bool Remove(const std::shared_ptr<RewardCardItem>& card);
};

}  // namespace game
