#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace content {

// The parts of the battle ground's content, called by RegisterBattleGround.
void RegisterGroundPlane();
// Simple templates for the HUD, the touch controls, the screen effects and the bot bodies, each
// only where no real one is registered yet.
void RegisterBattleStandIns();
// The same for one zombie kind.
void RegisterZombieStandIn(const std::string& name);
void RegisterBattleScenes();
// The tutorial level (its steps, zones, barriers, guide lines, targets and hint view).
void RegisterTutorialScene();
// The battle royale's pickup with its two looks.
void RegisterPickupTemplate();
// Builds a battle scene from its level file (what the battle scenes' builders do); test scenes reuse it. The
// battle's canvas, or none when the level cannot serve the mode (the scene then returns to the menu). levelRoot, when
// given, receives the level's "Level" object.
engine::SceneObject* BuildBattle(const std::string& levelName, engine::SceneObject** levelRoot = nullptr);
void RegisterFightTipsPanel();
// The battle screen's canvas with its camera and event system, as every battle scene has it.
engine::SceneObject* BuildBattleCanvas();
// The scene's "GameController" with the battle-scene controller and its templates.
void BuildBattleController(engine::SceneObject* circle);

// Template paths the battle-scene controller is given.
inline constexpr const char* PlayerRigPath = "Prefabs/Player/FPSControllerObj";
inline constexpr const char* BattleHUDPath = "Prefabs/UI/BattleHUDObj";
inline constexpr const char* TouchHUDPath = "Prefabs/UI/TouchHUDObj";
inline constexpr const char* PickupPath = "Prefabs/Chicken/CollectEquipItem";

}  // namespace content
