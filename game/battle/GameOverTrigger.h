#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A goal volume: the first body to enter it while the battle runs wins the battle.
class GameOverTrigger : public engine::Behaviour
{
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
