/*
 * Builds the gunboat scene when the scene registry calls the registered lambda: manager, sea, four
 * boats, camera and title. The boats come from templates looked up by path, so those must be
 * registered before the scene is built. Boats is the table to edit for names, starting points and
 * destinations; the loop over it does the rest.
 */
#include "content/vehicles/VehicleParts.h"

#include "content/scenes/SceneParts.h"
#include "content/ui/Layout.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/vehicles/PaoTaiManager.h"
#include "game/vehicles/ShipController.h"

#include <array>

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;

struct BoatPlace
{
    // Selects the template and with it the side; the name below also prefixes the goal object's
    // name, as in Player1Goal.
    const char* path;
    const char* name;
    Vector3 start;
    Vector3 goal;  // where it sails to
};

// Two boats a side, closing from 90 m apart to about 50 m.
constexpr std::array<BoatPlace, 4> Boats{BoatPlace{PlayerBoatPath, "Player1", {-18, 0, -45}, {-10, 0, -25}},
                                         BoatPlace{PlayerBoatPath, "Player2", {18, 0, -45}, {14, 0, -22}},
                                         BoatPlace{EnemyBoatPath, "Enemy1", {-20, 0, 45}, {-12, 0, 24}},
                                         BoatPlace{EnemyBoatPath, "Enemy2", {16, 0, 45}, {10, 0, 27}}};

void AddSea()
{
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({40.0f, -50.0f, 0.0f});
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    // Water without a collider: shells that miss fly on until they expire.
    SceneObject* sea = SceneObject::Create("Sea");
    // The slab's top lies at -0.3 + 0.05 = -0.25, above the hulls' undersides at -0.4, so the
    // boats sit 0.15 deep.
    AddPart(*sea, "Water", PrimitiveType::Cube, {0.0f, -0.3f, 0.0f}, {3000.0f, 0.1f, 3000.0f},
            Paint({0.1f, 0.32f, 0.5f, 1.0f}));
    const auto rock = Paint({0.45f, 0.43f, 0.4f, 1.0f});
    AddPart(*sea, "Rock", PrimitiveType::Sphere, {-60.0f, 0.0f, 10.0f}, {14.0f, 6.0f, 18.0f}, rock);
    AddPart(*sea, "Rock", PrimitiveType::Sphere, {70.0f, 0.0f, -20.0f}, {20.0f, 8.0f, 12.0f}, rock);
    AddPart(*sea, "Islet", PrimitiveType::Sphere, {-40.0f, -1.0f, 80.0f}, {40.0f, 6.0f, 30.0f},
            Paint({0.35f, 0.5f, 0.28f, 1.0f}));
}

void AddBoats()
{
    for (const BoatPlace& place : Boats) {
        // The goal is a scene object of its own, because the ship controller takes an object to
        // sail to and not a point.
        SceneObject* goal = SceneObject::Create(std::string(place.name) + "Goal");
        goal->GetTransform()->SetPosition(place.goal);
        SceneObject* boat = engine::Instantiate(place.path, nullptr);
        boat->SetName(place.name);
        boat->GetTransform()->SetPosition(place.start);
        // Needs the start position set first, since the heading is measured from where the boat
        // stands; both points have y = 0, so the boat stays level.
        boat->GetTransform()->LookAt(place.goal);
        boat->GetComponent<game::vehicles::ShipController>()->TargetPos = goal;
    }
}

void AddCamera()
{
    SceneObject* camera = AddSceneCamera({-58.0f, 20.0f, -8.0f}, Color{0.62f, 0.76f, 0.9f, 1.0f}, 55.0f);
    // Seen from the flank, looking at the middle of the water between the two sides.
    camera->GetTransform()->LookAt({0.0f, 0.0f, 0.0f});
}

void BuildBoatScene()
{
    SceneObject::Create("PaoTaiManager")->AddComponent<game::vehicles::PaoTaiManager>();
    AddSea();
    AddBoats();
    AddCamera();
    SceneObject* canvas = BuildUICanvas();
    AddScreenText(*canvas, "Title", {30.0f, -30.0f}, 28)->text = "Gunboats: blue against red";
}

}  // namespace

void RegisterBoatScene()
{
    engine::SceneRegistry::Register("GunboatScene", 19, [](engine::Scene&) { BuildBoatScene(); });
}

}  // namespace content
