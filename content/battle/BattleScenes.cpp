/*
 * Registers the battle scenes and assembles one when its scene is loaded. A scene's builder calls
 * BuildBattle, which makes the canvas, reads the level file and checks it against the saved game
 * mode before any level geometry is made. If the check passes, zombie templates are registered,
 * the level is built, and the circle and spawner it returns are wired to the controller and the
 * enemy component. If it fails, an object that handles the refusal takes the place of the battle.
 */
#include "content/battle/BattleGround.h"
#include "content/ui/Layout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/LevelRefusal.h"
#include "game/battle/level/LevelBuilder.h"
#include "game/battle/level/LevelFile.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <string>
#include <utility>

namespace content {
namespace {

// Build index, scene name, level file. The five layouts repeat over the team-match scenes.
constexpr std::pair<int, const char*> Layouts[] = {
    {3, "yard"},    {4, "street"},     {5, "warehouse"}, {6, "field"},      {7, "yard"},
    {8, "street"},  {9, "warehouse"},  {10, "field"},    {11, "courtyard"}, {12, "yard"},
    {13, "street"}, {14, "warehouse"}, {15, "field"},    {18, "courtyard"},
};

// Runs at each battle build. Repeats are harmless, because a path that already has a template is
// skipped.
void RegisterZombieKinds()
{
    for (const auto& tier : game::MediumManager::Instance()->zombieTypeList)
        for (const std::string& name : tier)
            RegisterZombieStandIn(name);
}

}  // namespace

engine::SceneObject* BuildBattleCanvas()
{
    engine::SceneObject* canvasObject = BuildUICanvas();
    engine::SceneObject* uiCamera = engine::SceneObject::Create("UICamera");
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    // Clears only depth, so the interface is drawn over the picture of cameras with a lower depth
    // value instead of wiping it.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->depth = 10.0f;
    // Bit 5 alone (value 32), which must match the layer given to the canvas below, or this camera
    // would not draw it.
    camera->cullingMask = 1 << 5;
    camera->orthographic = true;
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Component>(camera);
    canvasObject->SetLayer(5);
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvasObject;
}

void BuildBattleController(engine::SceneObject* circle)
{
    engine::SceneObject* object = engine::SceneObject::Create("GameController");
    object->SetTag(std::string(game::BattleLayers::GameControllerTag));
    auto* controller = object->AddComponent<game::InitGameManager>();
    // The templates are looked up by path here, so they have to be registered before the scene is
    // built.
    controller->FPSControllerObj = engine::Resources::Load<engine::Template>(PlayerRigPath);
    controller->BattleHUDObj = engine::Resources::Load<engine::Template>(BattleHUDPath);
    controller->TouchHUDObj = engine::Resources::Load<engine::Template>(TouchHUDPath);
    controller->ChickenCircle = engine::Ref<engine::SceneObject>(circle);
    controller->CollectEquipPrefab = engine::Resources::Load<engine::Template>(PickupPath);
}

engine::SceneObject* BuildBattle(const std::string& levelName, engine::SceneObject** levelRoot)
{
    engine::SceneObject* canvas = BuildBattleCanvas();
    const auto mode = game::GameEnum(game::SaveData::Instance().GameEnum);
    std::optional<game::LevelFile> level = game::LevelFile::Load(levelName);
    // A file that failed to load is reported as one missing item, so both kinds of failure take
    // the same branch below.
    const std::vector<std::string> missing =
        level ? level->MissingGroupsFor(mode) : std::vector<std::string>{"the level file"};
    if (!missing.empty()) {
        std::string list;
        // The separator goes before each entry but the first: two groups "a" and "b" give "a, b".
        for (const std::string& group : missing)
            list += (list.empty() ? "" : ", ") + group;
        engine::Log::Error("Level 'levels/" + levelName + "' cannot be played in " + std::string(game::EnumName(mode)) +
                           ": missing " + list + "; back to the menu");
        engine::SceneObject::Create("LevelRefusal")->AddComponent<game::LevelRefusal>();
        // The canvas built above stays in the scene and levelRoot is left unwritten, so a caller
        // should set its pointer to null beforehand, as the tutorial does.
        return nullptr;
    }
    RegisterZombieKinds();
    game::LevelBuilder::Built built = game::LevelBuilder::Build(*level);
    if (levelRoot) *levelRoot = built.level;
    BuildBattleController(built.circle);
    built.spawner->AddComponent<game::EnemyDemo>();
    return canvas;
}

void RegisterBattleScenes()
{
    for (const auto& [index, level] : Layouts) {
        const std::string name = "Battle" + std::to_string(index);
        const std::string file = level;
        // The file name is captured as its own string because the builder runs long after this
        // loop has ended. Index 3, for example, becomes "Battle3" and builds "yard".
        engine::SceneRegistry::Register(name, index, [file](engine::Scene&) { BuildBattle(file); });
    }
}

}  // namespace content
