/*
 * Lays out a closed road course with walls and breakable obstacles, then puts a drivable car on it
 * with keyboard input, a chase camera and two sound buttons. The car comes from the template for
 * CarPath, which has to be registered first and has to carry the CarController and AudioController
 * fetched here. The camera and buttons are made after the car because they take its transform and
 * its audio controller.
 */
#include "content/vehicles/VehicleParts.h"

#include "content/scenes/SceneParts.h"
#include "content/ui/Layout.h"
#include "content/vehicles/ChaseCamera.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/scenery/DamageItem.h"
#include "game/vehicles/AudioController.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/InputSystem.h"

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

// The course: a loop of road round a field, straights along z at x = ±RoadX, joined at z = ±RoadZ.
constexpr float RoadX = 40.0f, RoadZ = 90.0f, RoadWidth = 12.0f;
// Slow enough that a car on the straights breaks them; the pieces settle after the usual ten seconds.
constexpr float BreakSpeed = 12.0f;

// The slabs are stacked in thin layers, with tops at 0.01 for the straights, 0.011 for the bends
// and 0.017 for the lines, so overlapping faces don't flicker against one another.
void AddRoad(SceneObject& course)
{
    const auto asphalt = Paint({0.18f, 0.18f, 0.2f, 1.0f});
    const auto line = Paint({0.92f, 0.9f, 0.8f, 1.0f});
    for (float x : {-RoadX, RoadX}) {
        AddPart(course, "Straight", PrimitiveType::Cube, {x, 0.005f, 0.0f}, {RoadWidth, 0.01f, 2.0f * RoadZ}, asphalt);
        // Dashes 3 long, one every 8 units, centred from z = -84 to 76: the end at 84 is excluded,
        // and the bends carry no line.
        for (float z = -RoadZ + 6.0f; z < RoadZ - 6.0f; z += 8.0f)
            AddPart(course, "Line", PrimitiveType::Cube, {x, 0.012f, z}, {0.25f, 0.01f, 3.0f}, line);
    }
    // The bends fill the corners: 2 * 40 + 12 = 92 reaches the outer edge of both straights at x =
    // ±46.
    for (float z : {-RoadZ, RoadZ})
        AddPart(course, "Bend", PrimitiveType::Cube, {0.0f, 0.006f, z}, {2.0f * RoadX + RoadWidth, 0.01f, RoadWidth},
                asphalt);
}

void AddBarriers(SceneObject& course)
{
    const Color concrete{0.62f, 0.6f, 0.56f, 1.0f};
    // One unit from the road's edge to the middle of the wall: 40 + 6 + 1 = 47 and 90 + 6 + 1 =
    // 97. The infield wall mirrors this at 33 and 83.
    const float outerX = RoadX + RoadWidth * 0.5f + 1.0f, outerZ = RoadZ + RoadWidth * 0.5f + 1.0f;
    for (float x : {-outerX, outerX})
        AddSolidBlock("Barrier", {x, 0.5f, 0.0f}, {0.6f, 1.0f, 2.0f * outerZ}, concrete, course.GetTransform());
    for (float z : {-outerZ, outerZ})
        AddSolidBlock("Barrier", {0.0f, 0.5f, z}, {2.0f * outerX, 1.0f, 0.6f}, concrete, course.GetTransform());
    // The infield: a low wall round the grass inside the loop.
    const float innerX = RoadX - RoadWidth * 0.5f - 1.0f, innerZ = RoadZ - RoadWidth * 0.5f - 1.0f;
    for (float x : {-innerX, innerX})
        AddSolidBlock("Kerb", {x, 0.3f, 0.0f}, {0.5f, 0.6f, 2.0f * innerZ}, concrete, course.GetTransform());
    for (float z : {-innerZ, innerZ})
        AddSolidBlock("Kerb", {0.0f, 0.3f, z}, {2.0f * innerX, 0.6f, 0.5f}, concrete, course.GetTransform());
}

// A breakable: the root's box collider holds the whole; each child piece breaks loose.
SceneObject* AddBreakable(SceneObject& course, const std::string& name, Vector3 position, float yaw, Vector3 size)
{
    SceneObject* root = SceneObject::Create(name);
    root->GetTransform()->SetParent(course.GetTransform(), false);
    root->GetTransform()->SetLocalPosition(position);
    root->GetTransform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    auto* box = root->AddComponent<engine::BoxCollider>();
    // The root's origin is at ground level, so the box is raised by half its height to stand on
    // it.
    box->center = {0.0f, size.y * 0.5f, 0.0f};
    box->size = size;
    root->AddComponent<game::DamageItem>()->damageVelocity = BreakSpeed;
    return root;
}

void AddCrates(SceneObject& course, Vector3 position)
{
    SceneObject* stack = AddBreakable(course, "Crates", position, 0.0f, {2.4f, 2.4f, 1.2f});
    const auto wood = Paint({0.6f, 0.44f, 0.24f, 1.0f});
    const auto dark = Paint({0.48f, 0.34f, 0.18f, 1.0f});
    int n = 0;
    // Two crates below and one above, centred over the gap: x = -0.6 and 0.6 at y = 0.6, then x =
    // 0 at y = 1.8. Cubes of 1.15 on a 1.2 grid leave thin gaps and fit the 2.4 box.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2 - row; ++col)
            AddPart(*stack, "Crate" + std::to_string(n++), PrimitiveType::Cube,
                    {-0.6f + 1.2f * float(col) + 0.6f * float(row), 0.6f + 1.2f * float(row), 0.0f},
                    Vector3::One() * 1.15f, (row + col) % 2 ? dark : wood);
}

// A fence across the road: along x at yaw 0.
void AddFence(SceneObject& course, Vector3 position, float yaw)
{
    // Half the road's width, so a fence set on the centre line leaves 3 units free on either side.
    SceneObject* fence = AddBreakable(course, "Fence", position, yaw, {6.0f, 1.2f, 0.3f});
    const auto white = Paint({0.9f, 0.9f, 0.86f, 1.0f});
    for (int i = 0; i < 6; ++i)
        AddPart(*fence, "Post" + std::to_string(i), PrimitiveType::Cube, {-2.5f + float(i), 0.55f, 0.0f},
                {0.15f, 1.1f, 0.15f}, white);
    for (int i = 0; i < 2; ++i)
        AddPart(*fence, "Rail" + std::to_string(i), PrimitiveType::Cube, {0.0f, 0.45f + 0.45f * float(i), 0.0f},
                {5.9f, 0.12f, 0.06f}, white);
}

// Listed in the order a car meets them, setting off from x = 40 toward positive z and going round
// the loop.
void AddBreakables(SceneObject& course)
{
    AddCrates(course, {RoadX - 2.0f, 0.0f, 30.0f});
    AddFence(course, {RoadX, 0.0f, 60.0f}, 0.0f);
    AddCrates(course, {1.5f, 0.0f, RoadZ + 2.0f});
    AddFence(course, {-RoadX, 0.0f, 20.0f}, 0.0f);
    AddCrates(course, {-RoadX + 2.5f, 0.0f, -40.0f});
    // On a bend traffic runs along x, so the fence is turned to lie along z.
    AddFence(course, {-10.0f, 0.0f, -RoadZ}, 90.0f);
}

void AddCamera(engine::Transform& car)
{
    // The offset is in world axes, which puts the camera behind a car that still faces positive z;
    // the car has to be in place already.
    SceneObject* camera =
        AddSceneCamera(car.GetPosition() + Vector3{0.0f, 3.0f, -7.0f}, Color{0.55f, 0.72f, 0.9f, 1.0f}, 60.0f);
    camera->AddComponent<ChaseCamera>()->target = &car;
}

void AddControls(game::vehicles::AudioController& audio)
{
    SceneObject* canvas = BuildUICanvas();
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The click handlers capture this Ref by value and test it on each click, as they run long
    // after this function has returned.
    engine::Ref<game::vehicles::AudioController> sound = &audio;
    const Color orange{0.9f, 0.55f, 0.15f, 1.0f};
    engine::Button* start = AddButton(*canvas, "StartEngine", {300.0f, 100.0f}, nullptr, "Start engine", 36, orange);
    Place(start->GetSceneObject(), {1.0f, 0.0f}, {-30.0f, 150.0f});
    start->onClick.AddListener([sound] {
        if (sound) sound->EnableAudio();
    });
    engine::Button* horn = AddButton(*canvas, "Horn", {300.0f, 100.0f}, nullptr, "Horn", 36, orange);
    Place(horn->GetSceneObject(), {1.0f, 0.0f}, {-30.0f, 30.0f});
    // Toggles by asking the source whether it is playing, so no separate flag can drift from what
    // is heard.
    horn->onClick.AddListener([sound] {
        if (sound && sound->hornSource) sound->StartHorn(!sound->hornSource->IsPlaying());
    });
    AddScreenText(*canvas, "Keys", {30.0f, -30.0f}, 28)->text =
        "Arrows or WASD: drive   Space: hand brake   K: right the car";
}

void BuildCarScene()
{
    AddSunAndGround(160.0f, {0.34f, 0.5f, 0.26f, 1.0f});
    SceneObject* course = SceneObject::Create("Course");
    AddRoad(*course);
    AddBarriers(*course);
    AddBreakables(*course);

    SceneObject* car = engine::Instantiate(CarPath, nullptr);
    car->GetTransform()->SetPosition({RoadX, 0.05f, -60.0f});
    auto* controller = car->GetComponent<game::vehicles::CarController>();
    controller->canControl = true;
    SceneObject::Create("CarInput")->AddComponent<game::vehicles::InputSystem>()->inputType =
        game::vehicles::ControllerType::Keyboard;
    AddCamera(*car->GetTransform());
    AddControls(*car->GetComponent<game::vehicles::AudioController>());
}

}  // namespace

void RegisterCarScene()
{
    engine::SceneRegistry::Register("CarScene", 17, [](engine::Scene&) { BuildCarScene(); });
}

}  // namespace content
