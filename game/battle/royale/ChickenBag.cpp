/*
 * Keeps the battle royale's bag in the shared SaveData list and broadcasts when a card is
 * collected, deleted or refused for lack of room. Reading the count leaves an unset list unset;
 * changes go through Bag, which creates it first.
 */
#include "game/battle/royale/ChickenBag.h"

#include "engine/core/SceneObject.h"
#include "game/battle/royale/EquipCollectItem.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>

namespace game {
namespace {
SaveList<std::shared_ptr<RewardCardItem>>& Bag()
{
    SaveList<std::shared_ptr<RewardCardItem>>& bag = SaveData::Instance().CollectEquipList;
    if (!bag) bag.emplace();
    return bag;
}
}  // namespace

int ChickenBag::Count()
{
    const auto& bag = SaveData::Instance().CollectEquipList;
    return bag ? int(bag->size()) : 0;
}

bool ChickenBag::Collect(EquipCollectItem& pickup)
{
    if (!pickup._thisCard) return false;
    if (IsFull()) {
        EventCenter::Broadcast(EventTypeEnum::BagSpacingNotEnough);
        return false;
    }
    Bag()->push_back(pickup._thisCard);
    // Cleared so that a second Collect on the same pickup finds no card and cannot add it twice.
    // The tip is then hidden before the pickup's object is closed, so listeners receive the
    // pointer while it is still in the scene.
    pickup._thisCard = nullptr;
    EventCenter::Broadcast<EquipCollectItem*>(EventTypeEnum::HideChickenEquipCardTip, &pickup);
    SceneNodePool::Instance()->CloseSceneNodeImmediately(pickup.GetSceneObject());
    EventCenter::Broadcast(EventTypeEnum::FreshChickenEquipBag);
    return true;
}

bool ChickenBag::Delete(int slot)
{
    if (slot < 0 || slot >= Count()) return false;
    Bag()->erase(Bag()->begin() + slot);
    EventCenter::Broadcast(EventTypeEnum::FreshChickenEquipBag);
    return true;
}

bool ChickenBag::Remove(const std::shared_ptr<RewardCardItem>& card)
{
    if (!card || Count() == 0) return false;
    auto& cards = *Bag();
    const auto found = std::find(cards.begin(), cards.end(), card);
    if (found == cards.end()) return false;
    cards.erase(found);
    return true;
}

}  // namespace game
