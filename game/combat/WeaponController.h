#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <memory>

namespace game {

class WeaponManager;

// Root component of the player rig: the rig's weapon holder and the death object with the kill camera.
class WeaponController : public engine::Behaviour
{
public:
    engine::Ref<WeaponManager> weaponManager;
    std::shared_ptr<engine::Template> deathObj;
};

}  // namespace game
