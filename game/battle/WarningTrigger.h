#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A warning volume: entering it while the battle runs flashes the on-screen warning for 3 s.
class WarningTrigger : public engine::Behaviour
{
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
