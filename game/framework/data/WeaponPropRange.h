#pragma once

namespace game {

// The bounds of a gun's stats and its upgrade constants; the maxima fill the stat bars.
class WeaponPropRange
{
public:
    int InitLevelCard = 10;  // gun cards to upgrade from level 0
    int WeaponMaxLevel = 50;
    int WeaponLowDamage = 100;
    int WeaponMaxDamage = 2500;
    int WeaponLowBullet = 1;
    int WeaponMaxBullet = 300;
    int WeaponLowAccuracy = 1;
    int WeaponMaxAccuracy = 100;
    int WeaponLowCritic = 1;
    int WeaponMaxCritic = 300;
    int WeaponAddCardNum = 5;  // further gun cards per level

    // Gun cards the upgrade from `level` needs; none is offered at WeaponMaxLevel.
    int UpgradeCards(int level) const { return InitLevelCard + level * WeaponAddCardNum; }
};

}  // namespace game
