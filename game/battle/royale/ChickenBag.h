#pragma once

namespace game {

class EquipCollectItem;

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
};

}  // namespace game
