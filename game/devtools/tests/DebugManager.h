#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
class InputField;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class MonsterAgent;
}

namespace game::devtools {

// Drives the zombie test scene: the battle's spawner stays idle there, and a typed zombie id spawns that zombie
// (an id above 2000 copies the first enemy bot of the scene) at the spawn point.
class DebugManager : public engine::Behaviour
{
public:
    static constexpr int BotIdThreshold = 2000;
    static constexpr float PlayerHp = 10000.0f;

    engine::InputField* ZombieID = nullptr;
    engine::Button* btn_Init = nullptr;
    engine::Ref<engine::SceneObject> _initPos;
    engine::Ref<engine::Transform> InitPos;
    engine::Ref<engine::SceneObject> Controller;
    engine::Ref<engine::SceneObject> BTInit;
    int _loadedCount = 0;
    std::vector<engine::Ref<MonsterAgent>> EnemyAgent;
    std::vector<engine::Ref<MonsterAgent>> TeammateAgent;

    // Spawns the body the typed id names; none when the text, the id or the bot list gives nothing.
    MonsterAgent* Init();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadAndShow();
    engine::SceneObject* SpawnFor(int id) const;
};

}  // namespace game::devtools
