#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/battle/IPlayerRig.h"

#include <memory>

namespace game {

class WeaponManager;

// Root component of the player rig: the rig's weapon holder and the death object with the kill camera; the face the
// battle-scene controller drives the rig through.
class WeaponController : public engine::Behaviour, public IPlayerRig
{
public:
    engine::Ref<WeaponManager> weaponManager;
    std::shared_ptr<engine::Template> deathObj;

    void SetAmmoText(engine::Text* text) override;
    void StopControl(bool battleEnded) override;
    void PlayDeath() override;

protected:
    void Awake() override;
};

}  // namespace game
