/*
 * Builds two sample levels in code and registers them under the names SampleShootingRange and
 * SampleTimeTrial. The two level builders lay out the ground and walls, then call helpers that
 * assemble a player with camera and rifle, hinged targets, switch pads and a timer. In the range,
 * control runs along a chain of pads: a pad holds the targets of its stage and a pointer to the
 * pad that follows. In the time trial, a countdown and a disabled trial component share one
 * object, and the enemies are found by tag rather than handed over. Order matters in both: the
 * canvas comes before the texts placed on it, and targets come before the objects that deal with
 * them.
 */
#include "content/ContentParts.h"
#include "content/scenes/SceneParts.h"
#include "content/ui/Layout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/devtools/samples/InteractiveSwitch.h"
#include "game/devtools/samples/PlayerHealth.h"
#include "game/devtools/samples/PlayerShooting.h"
#include "game/devtools/samples/SampleTemplate.h"
#include "game/devtools/samples/StartCountdown.h"
#include "game/devtools/samples/TPSBundleTimeTrial.h"
#include "game/devtools/samples/TargetHealth.h"
#include "game/devtools/samples/TimeTrialManager.h"
#include "engine/audio/AudioClipLoader.h"

#include <memory>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
namespace samples = game::samples;

constexpr Color Steel{0.45f, 0.47f, 0.5f, 1.0f};
constexpr Color Sand{0.62f, 0.56f, 0.42f, 1.0f};

engine::AudioClipPtr Clip(const char* name) { return engine::Resources::Load<const engine::AudioClip>(name); }

// Components whose wake-up reads their designer fields are added while their object is inactive.
template <class Build>
SceneObject* BuildInactive(const std::string& name, Vector3 position, Build build)
{
    // The object goes inactive before build adds anything, so the new components wake only at the
    // final SetActive(true), with their fields already filled in. build runs before this returns,
    // so callers can capture their locals by reference.
    SceneObject* object = SceneObject::Create(name);
    object->SetActive(false);
    object->GetTransform()->SetPosition(position);
    build(*object);
    object->SetActive(true);
    return object;
}

// The sample player: walks with the movement axes, has health, and carries the laser rifle on the orbit camera.
SceneObject* AddSamplePlayer(Vector3 position)
{
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    // A negative result means there is no such layer. The player then keeps its default layer and
    // the rifle keeps its default mask, because shifting by a negative count is undefined.
    const int playerLayer = engine::LayerMask::NameToLayer("Player");
    if (playerLayer >= 0) player->SetLayer(playerLayer);
    player->GetTransform()->SetPosition(position);
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->height = 1.8f;
    controller->radius = 0.4f;
    player->AddComponent<samples::BasicBehaviour>();
    player->AddComponent<samples::PlayerHealth>();
    // The block is only for looks: its collider is switched off so that the CharacterController
    // remains the player's collision shape. The chained call needs the block to come with a
    // BoxCollider.
    AddSolidBlock("Body", {0.0f, 0.0f, 0.0f}, {0.7f, 1.8f, 0.7f}, {0.25f, 0.45f, 0.7f, 1.0f}, player->GetTransform())
        ->GetComponent<engine::BoxCollider>()
        ->SetEnabled(false);

    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    auto* orbit = camera->AddComponent<samples::ThirdPersonOrbitCam>();
    // The camera is a separate object, not a child of the player. This pointer is its only link to
    // the body it circles.
    orbit->player = player->GetTransform();
    orbit->distance = 3.5f;

    SceneObject* gun = SceneObject::Create("LaserRifle");
    gun->GetTransform()->SetParent(camera->GetTransform(), false);
    // These offsets are local to the camera, so the rifle turns with the view: right of, below and
    // in front of it. The muzzle adds another 0.4, which puts it 1.6 ahead of the camera.
    gun->GetTransform()->SetLocalPosition({0.45f, -0.35f, 1.2f});
    SceneObject* muzzle = SceneObject::Create("Muzzle");
    muzzle->GetTransform()->SetParent(gun->GetTransform(), false);
    muzzle->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.4f});
    auto* laser = gun->AddComponent<engine::LineRenderer>();
    laser->startWidth = laser->endWidth = 0.04f;
    laser->startColor = laser->endColor = Color{1.0f, 0.2f, 0.15f, 1.0f};
    laser->sharedMaterials = {std::make_shared<engine::Material>("Additive")};
    gun->AddComponent<engine::AudioSource>()->SetClip(Clip("Audio/normalShot"));
    auto* rifle = gun->AddComponent<samples::PlayerShooting>();
    // The shot starts at the camera but is drawn from the muzzle, so the aim follows the view
    // while the beam appears to leave the gun.
    rifle->shotOrigin = camera->GetTransform();
    rifle->drawShotOrigin = muzzle->GetTransform();
    // Sets every bit except the player's own: for layer 8 the mask is ~256. The camera orbits
    // behind the player, so without this a shot could hit the player's body first.
    if (playerLayer >= 0) rifle->shotMask = ~(1 << playerLayer);
    return player;
}

// A target on a hinge at its foot: a board that flips up when its stage starts and down when shot.
samples::TargetHealth* AddTarget(const std::string& name, Vector3 position, bool boss, bool standing = false)
{
    SceneObject* hinge = SceneObject::Create(name);
    hinge->GetTransform()->SetPosition(position);
    const Color face = boss ? Color{0.8f, 0.25f, 0.2f, 1.0f} : Color{0.9f, 0.85f, 0.75f, 1.0f};
    // The board is raised above the hinge, so turning the hinge swings it about its foot. The
    // board carries the collider, while the health component sits on the hinge above it.
    AddSolidBlock("Board", {0.0f, 1.0f, 0.0f}, boss ? Vector3{1.6f, 2.0f, 0.15f} : Vector3{1.0f, 1.6f, 0.15f}, face,
                  hinge->GetTransform());
    auto* target = hinge->AddComponent<samples::TargetHealth>();
    target->boss = boss;
    target->toggleSound = Clip("Audio/click");
    // Angle and dead flag must agree: a lying board is at -90 and dead, a standing one is at 0 and
    // alive. Changing one without the other would give a board that looks ready but counts as
    // shot, or the reverse.
    target->targetRotation = standing ? 0.0f : -90.0f;  // down until its stage starts
    target->dead = !standing;
    return target;
}

// Makes a flat pad whose collider is a trigger, so the player walks onto it instead of bumping
// into it. An empty target list is allowed, as for the finish pad. The link to the next stage is
// left to the caller, since that pad may not exist yet.
samples::InteractiveSwitch* AddSwitch(const std::string& name, Vector3 position, bool startVisible, bool levelEnd,
                                      const std::vector<samples::TargetHealth*>& targets)
{
    SceneObject* pad = BuildInactive(name, position, [&](SceneObject& object) {
        object.GetTransform()->SetLocalScale({2.0f, 0.1f, 2.0f});
        object.AddComponent<engine::MeshFilter>()->sharedMesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Cube);
        auto material = std::make_shared<engine::Material>("Standard");
        material->SetColor("_Color", levelEnd ? Color{0.3f, 0.8f, 0.4f, 1.0f} : Color{0.95f, 0.7f, 0.2f, 1.0f});
        object.AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        object.AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* stage = object.AddComponent<samples::InteractiveSwitch>();
        stage->startVisible = startVisible;
        stage->levelEnd = levelEnd;
        stage->timeTrial = true;
        stage->activateSound = Clip("Audio/Select");
        for (samples::TargetHealth* target : targets)
            stage->targets.emplace_back(target);
    });
    return pad->GetComponent<samples::InteractiveSwitch>();
}

void AddTrialTimer(SceneObject& canvas)
{
    SceneObject* timer = SceneObject::Create("Timer");
    // Does the same as BuildInactive, by hand, because the object must also be parented to the
    // canvas. Both texts exist before the manager wakes, and it is handed no pointers to them.
    timer->SetActive(false);
    timer->GetTransform()->SetParent(canvas.GetTransform(), false);
    AddScreenText(*timer, "Current", {40.0f, -40.0f}, 48)->color = Color::White();
    AddScreenText(*timer, "Best", {40.0f, -110.0f}, 36)->color = Color{1.0f, 0.85f, 0.3f, 1.0f};
    timer->AddComponent<samples::TimeTrialManager>();
    timer->SetActive(true);
}

// Three stages down a range: each switch stands its targets up, the boss last; the last switch stops the clock.
void BuildShootingRange()
{
    SceneObject* canvas = BuildUICanvas();
    AddSunAndGround(30.0f, Sand);
    AddSolidBlock("BackWall", {0.0f, 3.0f, 30.0f}, {40.0f, 6.0f, 1.0f}, Steel);
    AddSolidBlock("SideWallL", {-12.0f, 1.5f, 14.0f}, {0.6f, 3.0f, 30.0f}, Steel);
    AddSolidBlock("SideWallR", {12.0f, 1.5f, 14.0f}, {0.6f, 3.0f, 30.0f}, Steel);
    AddSolidBlock("Bench", {0.0f, 0.5f, 4.0f}, {6.0f, 1.0f, 0.8f}, {0.4f, 0.3f, 0.2f, 1.0f});
    // The timer comes before the switches, so its manager is already awake when theirs wake up.
    AddTrialTimer(*canvas);
    AddSamplePlayer({0.0f, 1.0f, 0.0f});

    // A braced list is evaluated from left to right, so the targets are created in the order
    // written and the boss stays last in the vector.
    const std::vector<samples::TargetHealth*> first{AddTarget("Target1", {-4.0f, 0.0f, 16.0f}, false),
                                                    AddTarget("Target2", {4.0f, 0.0f, 16.0f}, false),
                                                    AddTarget("Boss1", {0.0f, 0.0f, 20.0f}, true)};
    const std::vector<samples::TargetHealth*> second{
        AddTarget("Target3", {-7.0f, 0.0f, 22.0f}, false), AddTarget("Target4", {-2.0f, 0.0f, 24.0f}, false),
        AddTarget("Target5", {3.0f, 0.0f, 23.0f}, false), AddTarget("Boss2", {7.0f, 0.0f, 26.0f}, true)};
    // Only the first pad starts visible. The finish pad has no targets, and its levelEnd flag also
    // paints it green instead of amber.
    samples::InteractiveSwitch* start = AddSwitch("Switch1", {0.0f, 0.05f, 2.0f}, true, false, first);
    samples::InteractiveSwitch* next = AddSwitch("Switch2", {-3.0f, 0.05f, 2.0f}, false, false, second);
    samples::InteractiveSwitch* end = AddSwitch("Finish", {3.0f, 0.05f, 2.0f}, false, true, {});
    // Linked once the three pads exist: Switch1 leads to Switch2, which leads to Finish. Finish
    // gets no next stage, so the chain ends there.
    start->nextStage = next;
    next->nextStage = end;
}

// A countdown, then a race to drop every enemy target; a run without a scratch also sets the perfect time.
void BuildTimeTrial()
{
    SceneObject* canvas = BuildUICanvas();
    AddSunAndGround(40.0f, {0.36f, 0.4f, 0.33f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        // The covers run from x -15 to 15 in steps of 6, alternating between z 10 and 14. Enemies
        // stand 1.5 to the right in three rows at z 18, 23 and 28. For i = 4 the cover is at (9,
        // 10) and the enemy at (10.5, 23).
        const float x = -15.0f + 6.0f * static_cast<float>(i);
        AddSolidBlock("Cover" + std::to_string(i), {x, 0.75f, 10.0f + 4.0f * static_cast<float>(i % 2)},
                      {2.5f, 1.5f, 0.6f}, Steel);
        samples::TargetHealth* enemy = AddTarget(
            "Enemy" + std::to_string(i), {x + 1.5f, 0.0f, 18.0f + 5.0f * static_cast<float>(i % 3)}, false, true);
        // The tag goes on the hinge and not on its board, so a search by tag meets one object per
        // enemy, six in total. They are tagged before the manager below wakes.
        enemy->GetSceneObject()->SetTag("Enemy");
    }
    AddSamplePlayer({0.0f, 1.0f, 0.0f});

    auto* countText = AddScreenText(*canvas, "Countdown", {900.0f, -420.0f}, 160);
    SceneObject* manager = BuildInactive("GameManager", {}, [&](SceneObject& object) {
        auto* trial = object.AddComponent<samples::TPSBundleTimeTrial>();
        // Switched off while the object is still inactive, so the activation at the end of
        // BuildInactive does not set it running.
        trial->SetEnabled(false);  // the countdown starts it
        trial->enemiesInfo = AddScreenText(*canvas, "EnemiesInfo", {40.0f, -40.0f}, 40);
        trial->currentInfo = AddScreenText(*canvas, "CurrentInfo", {40.0f, -100.0f}, 40);
        trial->bestInfo = AddScreenText(*canvas, "BestInfo", {40.0f, -160.0f}, 32);
        trial->perfectInfo = AddScreenText(*canvas, "PerfectInfo", {40.0f, -210.0f}, 32);
        auto* countdown = object.AddComponent<samples::StartCountdown>();
        countdown->countdown = countText;
        countdown->countdownTick = Clip("Audio/countdown");
        countdown->startTick = Clip("Audio/start");
    });
    manager->SetTag("GameController");
}

}  // namespace

void RegisterSampleLevels()
{
    // The builders are wrapped in callbacks, so registering a level creates none of its objects.
    // They ignore the scene argument because they make their objects through SceneObject::Create.
    engine::SceneRegistry::Register("SampleShootingRange", 25, [](engine::Scene&) { BuildShootingRange(); });
    engine::SceneRegistry::Register("SampleTimeTrial", 26, [](engine::Scene&) { BuildTimeTrial(); });
}

}  // namespace content
