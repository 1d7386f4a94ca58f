/*
 * Converts a gun's final stats into battle numbers; shotRate is the time between shots and is
 * divided by, so it must not be zero.
 */
#include "game/combat/GunNumbers.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace game {

GunNumbers GunNumbers::From(const GunPropValue& v, WeaponType weaponType)
{
    GunNumbers n;
    n.magazine = v.ammunition;
    n.fireRate = 1.0f / v.shotRate;
    // Firepower is damage per second; a bullet carries one interval's worth, whole points only.
    const float perInterval = v.shotRate * v.firepower;
    // Firepower 255 at 0.1 s gives 25.5, cut to 25.
    n.bulletDamage = std::trunc(perInterval);
    n.maxYRecoil = v.recoil;
    n.headShotRatio = (1.0f + v.criticalStrike * 0.01f) * 3.0f;
    n.gunAccuracy = v.shotRate * (0.2f - 0.002f * v.accuracy);
    const float k = 1.0f - v.accuracy * 0.01f;
    // Accuracy 80 with recoil 0.5 leaves 0.2 * 0.5 = 0.1.
    n.yRecoil = engine::Mathf::Clamp(k * n.maxYRecoil, 0.01f, n.maxYRecoil);
    n.xRecoil = engine::Mathf::Clamp(k * MaxXRecoil, 0.01f, MaxXRecoil);
    // The split follows the truncation, so pellets can carry fractions: 27 becomes 5.4.
    if (weaponType == WeaponType::SHOTGUN) n.bulletDamage = n.bulletDamage / 5.0f;
    return n;
}

}  // namespace game
