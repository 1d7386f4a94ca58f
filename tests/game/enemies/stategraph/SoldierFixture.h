#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavGeometry.h"
#include "game/enemies/stategraph/EnemyHealth.h"
#include "game/enemies/stategraph/StateController.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <string>
#include <vector>

namespace enemies_test {

// The battle as a soldier sees it: the player's rig and the spawner's lists come from here.
class SoldierLink : public RecordingLink
{
public:
    engine::SceneObject* rig = nullptr;
    std::vector<engine::SceneObject*> team;
    std::vector<engine::SceneObject*> enemies;

    engine::SceneObject* PlayerRig() override { return rig; }
    std::vector<engine::SceneObject*> SideBodies(bool side) override { return side ? team : enemies; }
    void RemoveBodyFromLists(engine::SceneObject&, bool teamMate) override
    {
        calls.push_back(teamMate ? "Removed team" : "Removed enemy");
    }
};

// A started single-player battle on a flat 40 m ground with a nav mesh, cover crates where the test puts them
// (before the first soldier), and soldiers built as the soldier template builds them, running the shipped graph.
class SoldierFixture : public AiBodyFixture
{
protected:
    SoldierFixture();
    ~SoldierFixture() override;

    // A crate on the cover layer, size in metres, standing on the ground.
    engine::SceneObject* MakeCrate(engine::Vector3 position, engine::Vector3 size);
    // Builds the nav mesh of the ground and the crates made so far.
    void BakeNavMesh();
    engine::SceneObject* MakeWayPoint(engine::Vector3 position);
    // A soldier facing `facing` (a direction on the ground).
    game::stategraph::StateController& MakeSoldier(engine::Vector3 position, engine::Vector3 facing,
                                                   const std::string& graph = "StateGraphs/Soldier");
    // The player standing there, as the soldiers' target.
    engine::SceneObject* PlacePlayer(engine::Vector3 position);

    static std::string StateOf(const game::stategraph::StateController& soldier);
    static game::stategraph::EnemyHealth& HealthOf(game::stategraph::StateController& soldier);
    // Runs until the soldier's state has the name, at most `seconds` of game time.
    bool RunUntilState(game::stategraph::StateController& soldier, const std::string& state, float seconds);

    SoldierLink soldierLink;
    engine::NavGeometry ground;
};

}  // namespace enemies_test
