/*
 * Adds up the bonuses of the cards in the bag, starting from zero on each call. Of sends equipment
 * cards to the player's sum and the rest to the gun's sum, and passes over empty entries and cards
 * without data. The held gun is only read.
 */
#include "game/battle/royale/ChickenBonus.h"

#include "engine/core/Mathf.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/save/RewardCardItem.h"

#include <algorithm>

namespace game {

namespace {

constexpr float EquipShare = 0.3f;
constexpr float Percent = 0.01f;

float Nearest(float value) { return float(engine::Mathf::RoundToInt(value)); }

// Each piece is rounded before it is added: a helmet with Defence 12 gives 3.6, so 4, and two of
// them give 8, not the 7 that rounding their sum would.
void AddEquip(PlayerPropValue& player, const EquipData& equip)
{
    switch (equip.EquipEnum) {
    case EquipEnum::Helmet:
    case EquipEnum::Glass:
        player.defence += Nearest(equip.Defence * EquipShare);
        break;
    case EquipEnum::BodyArmor:
    case EquipEnum::Medicine:
        player.health += Nearest(equip.Health * EquipShare);
        break;
    case EquipEnum::Shoe:
        player.moveSpeed += Nearest(equip.MoveSpeed * EquipShare);
        break;
    case EquipEnum::Glove:
        player.damage += Nearest(equip.Damage * EquipShare);
        break;
    default:
        break;
    }
}

// Percentages are taken from the held gun, not from the running sum, so attachments add up without
// compounding and their order does not matter. Firepower 40 with Damage 15 gives 6, and a second
// such card 6 more.
void AddAttachment(GunPropValue& gun, const WeaponEquipData& attachment, const GunPropValue& held)
{
    switch (attachment.WeaponEquipEnum) {
    case WeaponEquipEnum::Bullet:
        gun.firepower += Nearest(held.firepower * attachment.Damage * Percent);
        break;
    case WeaponEquipEnum::Clip:
        gun.ammunition += engine::Mathf::RoundToInt(float(held.ammunition * attachment.Bullet) * Percent);
        break;
    case WeaponEquipEnum::Barrel:
        gun.criticalStrike += Nearest(held.criticalStrike * attachment.Critc * Percent);
        break;
    case WeaponEquipEnum::Mirror:
        gun.accuracy += Nearest(held.accuracy * attachment.Accurate * Percent);
        break;
    default:
        break;
    }
}

}  // namespace

ChickenBonus ChickenBonus::Of(const std::vector<std::shared_ptr<RewardCardItem>>& bag, const GunPropValue& heldGun)
{
    ChickenBonus bonus;
    for (const auto& card : bag) {
        if (!card) continue;
        if (card->Type == CardEnum::EQUIP) {
            if (card->EquipData) AddEquip(bonus.player, *card->EquipData);
        } else if (card->WeaponEquipData) {
            AddAttachment(bonus.gun, *card->WeaponEquipData, heldGun);
        }
    }
    return bonus;
}

// Goes by the card's type alone, so a card counts even if it adds nothing to the gun.
bool ChickenBonus::HasAttachment(const std::vector<std::shared_ptr<RewardCardItem>>& bag)
{
    return std::any_of(bag.begin(), bag.end(), [](const auto& card) { return card && card->Type != CardEnum::EQUIP; });
}

}  // namespace game
