#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game::devtools {

// The soldiers' test ground as a battle: once the battle screen has started, the soldiers in the scene are the
// enemies left to kill, so that killing them all wins.
class SoldierGround : public engine::Behaviour
{
protected:
    void Start() override;

private:
    engine::Routine CountSoldiers();
};

}  // namespace game::devtools
