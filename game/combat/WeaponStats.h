#pragma once
#include "engine/core/Template.h"
#include "game/combat/WeaponType.h"

#include <memory>

namespace game {

// One gun's data asset: its class and the effect templates its shots take from the pool. Guns keep their own damage
// per bullet (GunScript::bulletDamage), so two guns sharing an asset never overwrite each other.
class WeaponStats
{
public:
    WeaponType weaponType = WeaponType::NONE;
    float shotRateFactor = 0.0f;  // not read
    float shotErrorRate = 0.0f;   // not read
    std::shared_ptr<engine::Template> muzzleFlash;
    std::shared_ptr<engine::Template> shot;  // the tracer, with a trail child and a disabled GravityMove
    std::shared_ptr<engine::Template> sparks;
    std::shared_ptr<engine::Template> bulletHole;
};

}  // namespace game
