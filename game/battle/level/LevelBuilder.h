#pragma once
#include "game/battle/level/LevelFile.h"

namespace engine {
class SceneObject;
}

namespace game {

// Builds a level's objects in the current scene: geometry with colliders, nav-mesh sources and materials, lights
// and fog, the "Player" marker, the spawner's marker groups, the tagged way points and pickup points, the defence
// point, the trigger volumes and the battle royale's circle "ChickenCircle". The nav mesh is built from the sources
// when the scene has loaded.
class LevelBuilder
{
public:
    struct Built
    {
        engine::SceneObject* level = nullptr;    // "Level": geometry and lights
        engine::SceneObject* spawner = nullptr;  // "EnemyDemo": holds "MultiMode/Team", "MultiMode/Enemy", "ZombieMode"
        engine::SceneObject* player = nullptr;   // "Player": the player's spawn marker
        engine::SceneObject* circle = nullptr;   // "ChickenCircle", when the level has one
    };

    static Built Build(const LevelFile& level);

    // The circle's local scale per metre of its diameter: at the controller's shrink speed of 10 a second the
    // circle's diameter closes in by 1 m a second, until it is 1 m across.
    static constexpr float CircleScalePerMetre = 10.0f;

    // A material of the level palette ("concrete", "asphalt", "grass", "sand", "metal", "rust", "wood", "brick",
    // "container_red", "container_blue", "container_green", "container_yellow", "glass"); unknown names are grey.
    static engine::Color PaletteColour(const std::string& material);
};

}  // namespace game
