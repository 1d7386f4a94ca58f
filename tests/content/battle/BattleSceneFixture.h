#pragma once
#include "game/battle/BattleEntry.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace battle_test {

// The game's content, started at "Start" and brought to the menu, from where battles are entered.
class BattleSceneFixture : public testing_support::EngineFixture
{
protected:
    BattleSceneFixture();
    ~BattleSceneFixture() override;

    std::string ActiveScene();
    void ReachMenu();
    // Starts the battle as the menus do and runs until its controller has started.
    void Enter(game::BattleEntry::Request request);
    // Runs until the ready countdown has closed and the battle is under way.
    void StartFighting();
};

}  // namespace battle_test
