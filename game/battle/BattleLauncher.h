#pragma once
#include "engine/core/Behaviour.h"
#include "game/battle/BattleEntry.h"

namespace game {

// Enters a battle straight from start-up: once the menu scene is up, it starts the requested battle through the
// menus' own path and removes itself. Lives on an object that survives scene loads.
class BattleLauncher : public engine::Behaviour
{
public:
    BattleEntry::Request request;

protected:
    void Update() override;
};

}  // namespace game
