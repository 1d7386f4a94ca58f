#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/enemies/stategraph/WeaponType.h"

#include <memory>

namespace game::stategraph {

// Tuning shared by the soldiers of one weapon class. The effect templates may be none.
class ClassStats
{
public:
    engine::Vector3 aimOffset;  // the aim point above the aim target's position
    engine::Vector3 leftArmAim;
    engine::Vector3 leftLowerArmAim;
    engine::Vector3 leftArmGuard;
    int changeCoverChance = 0;  // percent, asked after each stay in cover
    WeaponType weaponType = WeaponType::NONE;
    float bulletDamage = 0.0f;
    engine::AudioClipPtr shotSound;
    engine::AudioClipPtr reloadSound;
    float shotRateFactor = 1.0f;  // shots a second
    float shotErrorRate = 0.0f;   // the widest miss, degrees off the aim line
    float DmgRadio = 1.0f;        // multiplies the damage of every bullet
    std::shared_ptr<engine::Template> muzzleFlash;
    std::shared_ptr<engine::Template> shot;  // the tracer
    std::shared_ptr<engine::Template> sparks;
    std::shared_ptr<engine::Template> bulletHole;
};

}  // namespace game::stategraph
