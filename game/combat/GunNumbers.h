#pragma once
#include "game/combat/WeaponType.h"
#include "game/framework/data/GunPropValue.h"

namespace game {

// A gun's battle numbers from its final stats, in single precision: damage per bullet (per pellet for a shotgun),
// fire rate, head-shot multiplier, aim-assist reaction delay and recoil bounds.
struct GunNumbers
{
    static constexpr float MaxXRecoil = 0.15f;

    int magazine = 0;
    float fireRate = 0.0f;  // shots per second
    float bulletDamage = 0.0f;
    float maxYRecoil = 0.0f;
    float headShotRatio = 3.0f;
    float gunAccuracy = 0.0f;  // seconds before automatic fire starts
    float yRecoil = 0.0f;
    float xRecoil = 0.0f;

    static GunNumbers From(const GunPropValue& v, WeaponType weaponType);
};

}  // namespace game
