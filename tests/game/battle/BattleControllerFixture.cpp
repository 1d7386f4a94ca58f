/*
 * Sets up a small battle for controller tests, with recording components standing in for the rig,
 * touch controls, bodies and panels. The constructor registers the templates under the names they
 * are loaded by; Build then stores the mode, parses the level, creates the controller and the
 * spawner and runs one frame. That order matters, since the controller needs its templates and
 * mode before its first frame.
 */
#include "tests/game/battle/BattleControllerFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/level/LevelBuilder.h"
#include "game/battle/level/LevelFile.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "tests/game/battle/MenuFrameFixture.h"

namespace battle_test {

using engine::SceneObject;

// Keeps the button and the id in call order and lets the row go; the row is read at once, so it
// must not be null.
void RecordingTouch::SetUpSkill(int index, std::shared_ptr<game::SkillData> row)
{
    skills.emplace_back(index, row->ID);
}

// From the player's marker the way points are 55 and about 31.6 units away, which makes one far
// and one near. The markers keep clear of the triggers: the closest, the ZombieMode points, are 5
// units from Goal and Edge, whose size is 2. Keep such gaps when moving anything, or a body may
// start inside a volume.
const char* const BattleControllerFixture::DefaultLevel = R"({
  "geometry": [{"name": "Ground", "position": [0, -0.5, 0], "size": [80, 1, 80], "layer": "Floor"}],
  "markers": {
    "Player": [[0, 0, -20]],
    "MultiMode/Team": [[-8, 0, -20], [-4, 0, -20], [0, 0, -20], [4, 0, -20], [8, 0, -20]],
    "MultiMode/Enemy": [[-8, 0, 20], [-4, 0, 20], [0, 0, 20], [4, 0, 20], [8, 0, 20]],
    "ZombieMode": [[-15, 0, 0], [15, 0, 0]],
    "WayPoint": [[0, 0, 35], [30, 0, -30]]
  },
  "triggers": [
    {"name": "Goal", "kind": "end", "position": [20, 1, 0], "size": [2, 2, 2]},
    {"name": "Edge", "kind": "warn", "position": [-20, 1, 0], "size": [2, 2, 2]},
    {"name": "Pit", "kind": "kill", "position": [0, 1, 0], "size": [2, 2, 2]}
  ]
})";

BattleControllerFixture::BattleControllerFixture()
{
    game::MediumManager::Instance();  // its tables load before its first frame
    RunFrames(1);
    engine::TemplateRegistry::Register("Test/Rig", [](SceneObject& root) {
        root.AddComponent<RecordingRig>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->GetTransform()->SetParent(root.GetTransform(), false);
        SceneObject* crossHair = SceneObject::Create("CrossHair");
        crossHair->GetTransform()->SetParent(canvas->GetTransform(), false);
        // Starts hidden, so a test can tell whether something switched it on.
        crossHair->SetActive(false);
    });
    engine::TemplateRegistry::Register("Test/HUD", [](SceneObject& root) {
        SceneObject::Create("BattleHUD")->GetTransform()->SetParent(root.GetTransform(), false);
    });
    engine::TemplateRegistry::Register("Test/Touch", [](SceneObject& root) {
        SceneObject* line = SceneObject::Create("BulletText");
        // The RectTransform is added before parenting, and the parent is set through the pointer
        // it returns.
        line->AddComponent<engine::RectTransform>()->SetParent(root.GetTransform(), false);
        // Ties the recorder to this text, which is what BulletText then hands out.
        root.AddComponent<RecordingTouch>()->bullets = engine::Ref<engine::Text>(line->AddComponent<engine::Text>());
    });
    // Bare templates: loading by name succeeds, but the instance has no components of its own from
    // here.
    for (const char* effect : {"HeadShot 1", "Zhua", "NianYe", "Warning"})
        engine::TemplateRegistry::Register(std::string("Prefabs/UI/Effect/") + effect, [](SceneObject&) {});
    engine::TemplateRegistry::Register("Prefabs/Plane", [](SceneObject&) {});
    // Each word yields two names, so "Pistol" registers Prefabs/Enemy/PistolEnemyNew and
    // Prefabs/Team/PistolTeammateNew.
    for (const char* word : {"Pistol", "SMG", "Rifle", "SR", "ShotGun"}) {
        engine::TemplateRegistry::Register(std::string("Prefabs/Enemy/") + word + "EnemyNew",
                                           [](SceneObject& root) { root.AddComponent<RecordingBody>(); });
        engine::TemplateRegistry::Register(std::string("Prefabs/Team/") + word + "TeammateNew",
                                           [](SceneObject& root) { root.AddComponent<RecordingBody>(); });
    }
    for (const char* panel : {"UICompletePanel", "UIMutilInfoPanel"})
        engine::TemplateRegistry::Register(std::string("Prefabs/UI/Panel/") + panel,
                                           [](SceneObject& root) { root.AddComponent<RecordingPanel>(); });
}

// Call it once the templates are registered. If the level does not parse, the ASSERT returns from
// Build alone, with controller and spawner still null.
void BattleControllerFixture::Build(game::GameEnum mode, const std::string& levelJson)
{
    game::SaveData::Instance().GameEnum = int(mode);
    SceneObject* canvas = SceneObject::Create("UICanvas");
    SceneObject::Create("StackPanel")->GetTransform()->SetParent(canvas->GetTransform());
    std::optional<game::LevelFile> level = game::LevelFile::Parse(levelJson, "levels/test.json");
    ASSERT_TRUE(level.has_value());
    game::LevelBuilder::Built built = game::LevelBuilder::Build(*level);
    SceneObject* object = SceneObject::Create("GameController");
    controller = object->AddComponent<game::InitGameManager>();
    // Assigned between AddComponent and the first frame, so they are in place when the controller
    // first runs.
    controller->FPSControllerObj = engine::Resources::Load<engine::Template>("Test/Rig");
    controller->BattleHUDObj = engine::Resources::Load<engine::Template>("Test/HUD");
    controller->TouchHUDObj = engine::Resources::Load<engine::Template>("Test/Touch");
    spawner = built.spawner->AddComponent<game::EnemyDemo>();
    RunFrames(1);
}

bool BattleControllerFixture::TopIs(game::UIPanelType panel) const
{
    game::UIManager* ui = game::UIManager::Instance();
    // The first test matters: with nothing on top, a panel lookup that also gave null would
    // otherwise compare equal.
    return ui->GetTopObj() && ui->GetTopObj() == ui->GetUI(panel);
}

}  // namespace battle_test
