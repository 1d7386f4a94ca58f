#pragma once
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/PlayerPropValue.h"

#include <memory>
#include <vector>

namespace game {

class RewardCardItem;

// What the battle royale's bag adds: for the player, three tenths of each piece of equipment's stat; for the gun in
// hand, each attachment's percentage of that gun's stat; every step taken to the nearest integer.
struct ChickenBonus
{
    PlayerPropValue player;
    GunPropValue gun;

    static ChickenBonus Of(const std::vector<std::shared_ptr<RewardCardItem>>& bag, const GunPropValue& heldGun);
    static bool HasAttachment(const std::vector<std::shared_ptr<RewardCardItem>>& bag);
};

}  // namespace game
