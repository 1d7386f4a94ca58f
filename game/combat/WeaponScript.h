#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Base of everything the player holds. The weapon holder calls TakeDown on the weapon in hand before a switch.
class WeaponScript : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animator;

    // Plays the put-away animation.
    virtual void TakeDown();
};

}  // namespace game
