#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/battle/IPlayerRig.h"

namespace content {

// The player rig until the real one is registered: it opens the ready panel as the weapon holder does and, while
// no ready countdown of its own exists, closes the countdown after one second so that the battle starts.
class StandInRig : public engine::Behaviour, public game::IPlayerRig
{
public:
    bool controlStopped = false;
    bool deathPlayed = false;

    void SetAmmoText(engine::Text*) override {}
    void StopControl(bool) override { controlStopped = true; }
    void PlayDeath() override { deathPlayed = true; }

protected:
    void Start() override;

private:
    engine::Routine CloseCountdown();
};

}  // namespace content
