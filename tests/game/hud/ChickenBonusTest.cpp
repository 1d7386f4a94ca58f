/*
 * Feeds hand-made bags of cards and one fixed gun to ChickenBonus::Of and compares the resulting
 * player and gun bonuses. Equipment adds 0.3 of its own stat, whatever the gun is, while
 * attachments add a percentage of the gun's stat. The inputs are picked to land on halves, where
 * the rounding rule shows.
 */
#include "game/battle/royale/ChickenBonus.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/save/RewardCardItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using game::ChickenBonus;
using game::EquipEnum;
using game::WeaponEquipEnum;

namespace {

// All four stats hold the same number, so a test shows which counter a kind feeds, not which field
// it was read from.
std::shared_ptr<game::RewardCardItem> Equip(EquipEnum kind, float stat)
{
    auto data = std::make_shared<game::EquipData>();
    data->EquipEnum = kind;
    data->Defence = data->Health = data->MoveSpeed = data->Damage = stat;
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::EQUIP, data);
    return card;
}

std::shared_ptr<game::RewardCardItem> Attachment(WeaponEquipEnum kind, float percent)
{
    auto data = std::make_shared<game::WeaponEquipData>();
    data->WeaponEquipEnum = kind;
    data->Damage = data->Critc = data->Accurate = percent;
    // The cast truncates: 12.5 would be stored as 12.
    data->Bullet = int(percent);
    auto card = std::make_shared<game::RewardCardItem>();
    card->Type = game::CardEnum::WEAPONEQUIP;
    card->WeaponEquipData = data;
    return card;
}

game::GunPropValue Held()
{
    game::GunPropValue gun;
    gun.firepower = 50.0f;
    gun.ammunition = 30;
    gun.criticalStrike = 20.0f;
    gun.accuracy = 70.0f;
    return gun;
}

TEST(ChickenBonus, EquipmentAddsThreeTenthsOfItsStatRoundedHalfToEvenToItsKindsCounter)
{
    // Halves go to the even neighbour: 25 x 0.3 = 7.5 gives 8, 35 x 0.3 = 10.5 gives 10, and
    // rounding halves up would make defence 19. The None card would add 27 if it were counted
    // anywhere.
    const std::vector bag = {Equip(EquipEnum::Helmet, 25.0f),     Equip(EquipEnum::Glass, 35.0f),
                             Equip(EquipEnum::BodyArmor, 100.0f), Equip(EquipEnum::Medicine, 9.0f),
                             Equip(EquipEnum::Shoe, 15.0f),       Equip(EquipEnum::Glove, 40.0f),
                             Equip(EquipEnum::None, 90.0f)};
    const ChickenBonus bonus = ChickenBonus::Of(bag, Held());
    EXPECT_FLOAT_EQ(bonus.player.defence, 8.0f + 10.0f);  // 7.5 and 10.5
    EXPECT_FLOAT_EQ(bonus.player.health, 30.0f + 3.0f);   // 2.7
    EXPECT_FLOAT_EQ(bonus.player.moveSpeed, 4.0f);        // 4.5
    EXPECT_FLOAT_EQ(bonus.player.damage, 12.0f);
    EXPECT_FLOAT_EQ(bonus.gun.firepower, 0.0f);
}

TEST(ChickenBonus, AttachmentsAddTheirPercentageOfTheHeldGunsStat)
{
    // Each kind touches one gun stat: 15% of 50 is 7.5, so 8, and 12.5% of 20 is 2.5, so 2.
    const std::vector bag = {Attachment(WeaponEquipEnum::Bullet, 15.0f), Attachment(WeaponEquipEnum::Clip, 15.0f),
                             Attachment(WeaponEquipEnum::Barrel, 12.5f), Attachment(WeaponEquipEnum::Mirror, 5.0f)};
    const ChickenBonus bonus = ChickenBonus::Of(bag, Held());
    EXPECT_FLOAT_EQ(bonus.gun.firepower, 8.0f);       // 7.5
    EXPECT_EQ(bonus.gun.ammunition, 4);               // 450 x 0.01 = 4.5
    EXPECT_FLOAT_EQ(bonus.gun.criticalStrike, 2.0f);  // 2.5
    EXPECT_FLOAT_EQ(bonus.gun.accuracy, 4.0f);        // 3.5
    EXPECT_FLOAT_EQ(bonus.player.defence, 0.0f);
    EXPECT_TRUE(ChickenBonus::HasAttachment(bag));
}

TEST(ChickenBonus, AnEmptyBagOrCardsWithoutDataAddNothing)
{
    // A card can claim to be an attachment and carry no data, and a bag slot can be null. Both
    // must be skipped without being dereferenced.
    auto broken = std::make_shared<game::RewardCardItem>();
    broken->Type = game::CardEnum::WEAPONEQUIP;
    const ChickenBonus bonus = ChickenBonus::Of({nullptr, broken}, Held());
    EXPECT_FLOAT_EQ(bonus.gun.firepower, 0.0f);
    EXPECT_FLOAT_EQ(bonus.player.health, 0.0f);
    EXPECT_FALSE(ChickenBonus::HasAttachment({Equip(EquipEnum::Shoe, 1.0f)}));
}

}  // namespace
