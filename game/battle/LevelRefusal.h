#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Stands in a battle scene whose level cannot be played in the chosen mode: it sends the player back to the menu
// scene at its first frame.
class LevelRefusal : public engine::Behaviour
{
protected:
    void Start() override;
};

}  // namespace game
