/*
 * Builds three developer scenes from code: a zombie spawning ground, a launcher that loads a scene
 * by typed index, and a room for trying animations, bones, damage text and the pointer.
 * RegisterDevTestScenes stores one callback per scene, and each callback builds its objects from
 * scratch. Small helpers make the number fields, buttons and camera, and the scenes wire test
 * components to them by pointer. Enemy and zombie bodies come from the template registry; one that
 * is not registered is skipped or replaced by an empty object.
 */
#include "content/ContentParts.h"
#include "content/battle/BattleGround.h"
#include "content/scenes/SceneParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyDemo.h"
#include "game/devtools/tests/AnimationTest.h"
#include "game/devtools/tests/CameraMove.h"
#include "game/devtools/tests/CursorTrack.h"
#include "game/devtools/tests/DebugManager.h"
#include "game/devtools/tests/MonsterAnimChangeCtrl.h"
#include "game/devtools/tests/RigBoneTest.h"
#include "game/devtools/tests/TestShootTextPro.h"
#include "game/devtools/tests/TestInitOrder.h"
#include "game/devtools/tests/UIMonsterChangeCtrl.h"
#include "game/devtools/tests/shader.h"
#include "game/devtools/tests/testloadscene.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/hud/damagetext/ShootTextProController.h"

#include <string>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace devtools = game::devtools;

constexpr const char* InitOrderClonePath = "Prefabs/Debug/InitOrderClone";
constexpr engine::Color Panel{0.08f, 0.1f, 0.13f, 0.85f};

// A text field with its text child, for typing numbers into the tools.
engine::InputField* AddNumberField(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position)
{
    // The field's own image is the box and the label child shows the typed text. The label starts
    // empty; callers fill the field through SetText.
    engine::Image* back = AddImageChild(parent, name, size, position);
    back->color = engine::Color{0.95f, 0.95f, 0.95f, 1.0f};
    auto* field = back->GetSceneObject()->AddComponent<engine::InputField>();
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    engine::Text* label = AddLabel(*back->GetSceneObject(), "Text", size, "", 40, engine::Color::Black());
    field->textComponent = label;
    return field;
}

engine::Button* AddToolButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 position)
{
    engine::Button* button =
        AddButton(parent, name, {240.0f, 90.0f}, nullptr, label, 40, engine::Color{0.9f, 0.55f, 0.15f, 1.0f});
    Place(button->GetSceneObject(), {0.5f, 0.5f}, position);
    return button;
}

SceneObject* AddFreeCamera(Vector3 position, float yaw)
{
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform()->SetPosition(position);
    auto* fly = camera->AddComponent<devtools::CameraMove>();
    // The starting yaw goes into the fly component instead of the transform, so that the component
    // begins from it.
    fly->rotationX = yaw;
    return camera;
}

// The zombie test scene: a battle ground where the spawner stays idle and a typed zombie id spawns that zombie.
void BuildZombieDebug()
{
    // Awake sets up the zombie mode that the battle ground is built for; the fields below are read at Start.
    auto* debug = SceneObject::Create("DebugManager")->AddComponent<devtools::DebugManager>();
    SceneObject* canvas = BuildBattle("yard");
    if (!canvas) return;  // the level refused the mode and said so
    SceneObject* tools = AddPlacedChild(*canvas, "DebugTools", {620.0f, 140.0f}, {0.0f, 0.0f});
    // Moves the panel from the canvas centre to its top right corner, 20 units in from both edges.
    Place(tools, {1.0f, 1.0f}, {-20.0f, -20.0f});
    tools->AddComponent<engine::Image>()->color = Panel;
    debug->ZombieID = AddNumberField(*tools, "ZombieID", {300.0f, 90.0f}, {-140.0f, 0.0f});
    debug->ZombieID->SetText("1");
    debug->btn_Init = AddToolButton(*tools, "btn_Init", "Spawn", {150.0f, 0.0f});
    debug->Controller = tools;
    debug->BTInit = debug->btn_Init->GetSceneObject();
    // The panel starts hidden. DebugManager keeps pointers to it and to its button, so both can be
    // reached while inactive.
    tools->SetActive(false);

    SceneObject* spawnPoint = SceneObject::Create("InitPos");
    // Without an EnemyDemo the player is taken to be at the origin, so the spawn point is (0, 0,
    // 12).
    const Vector3 player = game::EnemyDemo::Instance() ? game::EnemyDemo::Instance()->GetPlayerInitPos() : Vector3{};
    spawnPoint->GetTransform()->SetPosition(player + Vector3{0.0f, 0.0f, 12.0f});
    debug->InitPos = spawnPoint->GetTransform();
    debug->_initPos = spawnPoint;
    spawnPoint->SetActive(false);

    // The bot that ids above 2000 copy, kept aside and asleep.
    if (const engine::Template* bot = engine::TemplateRegistry::Find("Prefabs/Enemy/RifleEnemyNew")) {
        SceneObject* sample = engine::Instantiate(*bot, player + Vector3{0.0f, -50.0f, 0.0f}, {});
        sample->SetActive(false);
        // EnemyAgent gets no entry when the template is missing or its object has no MonsterAgent.
        if (auto* agent = sample->GetComponent<game::MonsterAgent>()) debug->EnemyAgent.emplace_back(agent);
    }
}

// The launcher: type a build index and load that scene as a team match.
void BuildSceneLauncher()
{
    SceneObject* canvas = BuildUICanvas();
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    SceneObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor =
        engine::Color{0.1f, 0.12f, 0.16f, 1.0f};
    SceneObject* panel = AddPlacedChild(*canvas, "Launcher", {1100.0f, 520.0f}, {0.0f, 0.0f});
    panel->AddComponent<engine::Image>()->color = Panel;
    AddTextChild(*panel, "Title", {1000.0f, 80.0f}, {0.0f, 190.0f}, 56)->text = "Scene launcher";
    AddTextChild(*panel, "Help", {1000.0f, 160.0f}, {0.0f, 70.0f}, 30)->text =
        "3-14 battles  15 battle royale  17 car  18 defence  19 gunboats  20 soldiers\n21 zombie test  23 animation "
        "test  25-26 sample levels";
    auto* launcher = panel->AddComponent<devtools::testloadscene>();
    launcher->inputField = AddNumberField(*panel, "BuildIndex", {300.0f, 90.0f}, {-150.0f, -110.0f});
    // A start value, so there is an index to load before anything is typed; 4 is one of the
    // battles listed above.
    launcher->inputField->SetText("4");
    // The lambda holds a bare pointer to the launcher, which sits on the button's parent panel, so
    // destroying the panel takes both away together.
    AddToolButton(*panel, "Load", "Load", {160.0f, -110.0f})->onClick.AddListener([launcher] {
        launcher->loadScene();
    });
}

// One monster shown at a time from a row of numbered buttons, with the animation keys on the shown one.
void AddMonsterGallery(SceneObject& canvas)
{
    SceneObject* parent = SceneObject::Create("MonsterParent");
    const char* kinds[] = {"Prefabs/Zombie/Walker", "Prefabs/Zombie/Crawler", "Prefabs/Zombie/Runner"};
    for (int i = 0; i < 3; ++i) {
        const engine::Template* body = engine::TemplateRegistry::Find(kinds[i]);
        // A missing body becomes an empty object, so there are still three children, one per
        // button.
        SceneObject* monster = body ? engine::Instantiate(*body, parent->GetTransform()) : SceneObject::Create("Empty");
        monster->GetTransform()->SetParent(parent->GetTransform(), false);
        monster->GetTransform()->SetLocalPosition({0.0f, 0.0f, 6.0f});
        // The true also takes in inactive children. Agents are disabled so that the monsters do
        // not act on their own while being viewed, and the rest of the body stays as built.
        for (auto* behaviour : monster->GetComponentsInChildren<engine::Behaviour>(true))
            if (dynamic_cast<game::MonsterAgent*>(behaviour)) behaviour->SetEnabled(false);
        monster->AddComponent<devtools::MonsterAnimChangeCtrl>();
        // Shows the first alone, since the three bodies stand on the same spot and would overlap.
        monster->SetActive(i == 0);
    }
    SceneObject* row = AddPlacedChild(canvas, "MonsterButtons", {600.0f, 100.0f}, {0.0f, 0.0f});
    Place(row, {0.5f, 0.0f}, {0.0f, 30.0f});
    for (int i = 0; i < 3; ++i)
        AddToolButton(*row, "Button" + std::to_string(i + 1), std::to_string(i + 1), {-200.0f + 200.0f * i, 0.0f});
    row->AddComponent<devtools::UIMonsterChangeCtrl>();
}

// A body of blocks on bones, as battle bodies are built, whose skin lists the bones on Space.
void AddBoneRig(Vector3 at)
{
    SceneObject* rig = SceneObject::Create("RigBoneTest");
    rig->GetTransform()->SetPosition(at);
    rig->AddComponent<game::CustomEntityLogic>();
    // No mesh is set here: the blocks are what is drawn, and the skin serves to hold the bone
    // list.
    auto* skin = rig->AddComponent<engine::SkinnedMeshRenderer>();
    skin->rootBone = rig->GetTransform();
    struct Bone
    {
        const char* name;
        Vector3 at;
        Vector3 size;
    };
    constexpr Bone Bones[] = {{"Hips", {0.0f, 0.9f, 0.0f}, {0.35f, 0.2f, 0.2f}},
                              {"Spine", {0.0f, 1.25f, 0.0f}, {0.4f, 0.5f, 0.22f}},
                              {"Head", {0.0f, 1.65f, 0.0f}, {0.22f, 0.25f, 0.22f}},
                              {"LeftArm", {-0.3f, 1.25f, 0.0f}, {0.12f, 0.5f, 0.12f}},
                              {"RightArm", {0.3f, 1.25f, 0.0f}, {0.12f, 0.5f, 0.12f}}};
    for (const Bone& bone : Bones) {
        SceneObject* part = AddSolidBlock(bone.name, at + bone.at, bone.size, {0.55f, 0.5f, 0.45f, 1.0f});
        // True keeps the block where it stands in the world. With the rig at (-3, 0, 6) the head
        // is placed at (-3, 1.65, 6) and gets the local position (0, 1.65, 0).
        part->GetTransform()->SetParent(rig->GetTransform(), true);
        skin->bones.emplace_back(part->GetTransform());
    }
    // Added last, when the skin's bone list is complete.
    rig->AddComponent<devtools::RigBoneTest>();
}

// A post that shows floating damage numbers over itself from the number keys.
void AddShootTextPost(Vector3 at)
{
    SceneObject* post = AddSolidBlock("ShootTextPost", at, {0.3f, 1.6f, 0.3f}, {0.3f, 0.35f, 0.5f, 1.0f});
    auto* tester = post->AddComponent<devtools::TestShootTextPro>();
    tester->shootTextProController = post->AddComponent<game::ShootTextProController>();
}

// Animations, cameras, the initialisation order and the pointer tools in one room.
void BuildAnimationTest()
{
    SceneObject* canvas = BuildUICanvas();
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    AddSunAndGround(20.0f, {0.4f, 0.42f, 0.38f, 1.0f});
    // The camera starts just behind the origin with yaw 0, looking along z, where the exhibits
    // stand at z 2 to 6.
    AddFreeCamera({0.0f, 1.7f, -2.0f}, 0.0f)->AddComponent<devtools::shader>();
    AddMonsterGallery(*canvas);

    if (const engine::Template* bot = engine::TemplateRegistry::Find("Prefabs/Enemy/RifleEnemyNew")) {
        SceneObject* model = engine::Instantiate(*bot, Vector3{3.0f, 0.0f, 6.0f}, {});
        // The bot is here to be animated by hand, so its agents are switched off before
        // AnimationTest is given the animator.
        for (auto* behaviour : model->GetComponents<game::MonsterAgent>())
            behaviour->SetEnabled(false);
        model->AddComponent<devtools::AnimationTest>()->_animator = model->GetComponentInChildren<engine::Animator>();
    }
    AddBoneRig({-3.0f, 0.0f, 6.0f});
    AddShootTextPost({-1.5f, 0.8f, 4.0f});
    SceneObject* gun = AddSolidBlock("PointerGun", {0.0f, 1.0f, 2.0f}, {0.1f, 0.1f, 0.5f}, {0.2f, 0.2f, 0.2f, 1.0f});
    SceneObject::Create("CursorTrack")->AddComponent<devtools::CursorTrack>()->gun = gun->GetTransform();

    SceneObject* order = SceneObject::Create("TestInitOrder");
    // Kept inactive while go is assigned. Awake runs on activation, so switching the object on
    // afterwards lets it see go already set; on an active object, adding the component would run
    // Awake first.
    order->SetActive(false);
    // The result of Find is dereferenced directly, which relies on RegisterDevTestScenes having
    // registered this path before the scene is built. The component receives its own copy of the
    // template.
    order->AddComponent<devtools::TestInitOrder>()->go =
        std::make_shared<engine::Template>(*engine::TemplateRegistry::Find(InitOrderClonePath));
    order->SetActive(true);
    AddScreenText(*canvas, "Keys", {30.0f, -30.0f}, 28)->text =
        "1-8 animations   W/S/Space speed   mouse + WASD fly   Q/E up/down   Space bones   1/2 numbers";
}

}  // namespace

// The clone template is registered along with the scenes because the animation room looks it up
// while building. The launcher's help text repeats the indices 21 and 23, so renumbering these
// scenes means changing that text as well.
void RegisterDevTestScenes()
{
    engine::TemplateRegistry::Register(InitOrderClonePath, [](SceneObject& root) {
        root.AddComponent<devtools::Clone>();
        root.SetActive(false);
    });
    engine::SceneRegistry::Register("ZombieDebug", 21, [](engine::Scene&) { BuildZombieDebug(); });
    engine::SceneRegistry::Register("SceneLauncher", 22, [](engine::Scene&) { BuildSceneLauncher(); });
    engine::SceneRegistry::Register("AnimationTest", 23, [](engine::Scene&) { BuildAnimationTest(); });
}

}  // namespace content
