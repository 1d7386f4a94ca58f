/*
 * Registers a car built from coloured primitives around a physics body, four wheel colliders and a
 * CarController. BuildCar adds the controller early, because the wheel, light and smoke steps that
 * follow fill in its lists and pointers. Colliders and visible wheels are separate objects paired
 * by index. Sounds go to an AudioController on the same root, with clips loaded from the Audio
 * resource folder.
 */
#include "content/vehicles/VehicleParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioClipLoader.h"
#include "game/vehicles/AudioController.h"
#include "game/vehicles/CarController.h"

#include <array>

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;
using game::vehicles::CarController;

constexpr float WheelRadius = 0.36f;
// 0 front left, 1 front right, 2 rear left, 3 rear right; the suspension hangs from these points.
constexpr std::array<Vector3, 4> WheelMounts{Vector3{-0.82f, 0.5f, 1.35f}, Vector3{0.82f, 0.5f, 1.35f},
                                             Vector3{-0.82f, 0.5f, -1.3f}, Vector3{0.82f, 0.5f, -1.3f}};
// Same order as WheelMounts; AddWheels uses one index for both.
constexpr const char* WheelNames[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};

void AddBodywork(SceneObject& car)
{
    const auto paint = Paint({0.78f, 0.12f, 0.1f, 1.0f});
    AddPart(car, "Body", PrimitiveType::Cube, {0.0f, 0.62f, 0.0f}, {1.8f, 0.5f, 4.2f}, paint);
    AddPart(car, "Bonnet", PrimitiveType::Cube, {0.0f, 0.9f, 1.3f}, {1.7f, 0.08f, 1.4f}, paint);
    AddPart(car, "Cabin", PrimitiveType::Cube, {0.0f, 1.12f, -0.35f}, {1.6f, 0.5f, 2.0f},
            Paint({0.16f, 0.2f, 0.26f, 1.0f}));
    AddPart(car, "Bumper", PrimitiveType::Cube, {0.0f, 0.45f, 2.12f}, {1.84f, 0.2f, 0.12f},
            Paint({0.2f, 0.2f, 0.2f, 1.0f}));
}

// Colliders go into fixed slots and visible wheels are appended, so the loop's order is what keeps
// entry i of both lists on the same wheel.
void AddWheels(SceneObject& car, CarController& controller)
{
    SceneObject* colliders = AddEmpty(car, "WheelColliders", Vector3::Zero());
    SceneObject* visible = AddEmpty(car, "Wheels", Vector3::Zero());
    const auto rubber = Paint({0.08f, 0.08f, 0.09f, 1.0f});
    const auto rim = Paint({0.7f, 0.7f, 0.72f, 1.0f});
    for (std::size_t i = 0; i < WheelMounts.size(); ++i) {
        SceneObject* mount = AddEmpty(*colliders, WheelNames[i], WheelMounts[i]);
        auto* wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->radius = WheelRadius;
        wheel->suspensionDistance = 0.25f;
        // Shared evenly, 1500 kg puts about 3,700 N on each wheel, which 45,000 N/m takes up in
        // some 0.08 m of the 0.25 m travel.
        wheel->suspensionSpring = engine::JointSpring{45000.0f, 4500.0f, 0.5f};
        controller.Wheel_Colliders[i] = wheel;

        // The visible wheel follows its collider's pose; the tyre lies on its side within it.
        SceneObject* shown = AddEmpty(*visible, WheelNames[i], WheelMounts[i]);
        // Twice the radius gives the 0.72 diameter that matches the collider.
        SceneObject* tyre = AddPart(*shown, "Tyre", PrimitiveType::Cylinder, Vector3::Zero(),
                                    {WheelRadius * 2.0f, 0.13f, WheelRadius * 2.0f}, rubber);
        tyre->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        // A child of the tyre, so its sizes are multiplied by the tyre's: 0.5 * 0.72 = 0.36
        // across. Being a bar and not a disc, it lets the wheel's spin be seen.
        AddPart(*tyre, "Hub", PrimitiveType::Cube, Vector3::Zero(), {0.5f, 1.05f, 0.12f}, rim);
        controller.Wheel_Transforms.emplace_back(shown->GetTransform());
    }
}

engine::Light* AddLamp(SceneObject& car, const std::string& name, Vector3 position, Color color, float intensity)
{
    // The lens is unlit and so shows its colour even while the light's intensity is 0.
    SceneObject* lamp =
        AddPart(car, name, PrimitiveType::Cube, position, {0.3f, 0.12f, 0.05f}, Paint(color, "Unlit/Color"));
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = color;
    light->range = 4.0f;
    light->intensity = intensity;
    return light;
}

void AddLights(SceneObject& car, CarController& controller)
{
    const Color red{1.0f, 0.1f, 0.08f, 1.0f};
    for (float side : {-0.65f, 0.65f}) {
        // Brake and reverse lamps start at intensity 0 and the front ones at 1. At z = -2.11 the
        // lenses stand just proud of the body, whose rear is at -2.1.
        controller.brakeLights.emplace_back(AddLamp(car, "BrakeLight", {side, 0.7f, -2.11f}, red, 0.0f));
        controller.frontLights.emplace_back(
            AddLamp(car, "FrontLight", {side, 0.68f, 2.11f}, {1.0f, 0.95f, 0.8f, 1.0f}, 1.0f));
    }
    controller.reverseLights.emplace_back(AddLamp(car, "ReverseLight", {0.0f, 0.55f, -2.11f}, Color::White(), 0.0f));
    controller.backLightMaterial = Paint(red, "Unlit/Color");
    controller.backLightMaterial->SetFloat("_Intensity", 0.3f);
    // Uses the very material the controller holds, so a change made through the controller shows
    // on the strip.
    AddPart(car, "BackLightStrip", PrimitiveType::Cube, {0.0f, 0.82f, -2.11f}, {1.2f, 0.05f, 0.04f},
            controller.backLightMaterial);
}

void AddRoadSmoke(SceneObject& car, CarController& controller)
{
    SceneObject* smoke = AddEmpty(car, "RoadSmoke", {0.0f, 0.1f, -1.5f});
    auto* particles = smoke->AddComponent<engine::ParticleSystem>();
    particles->main.startLifetime = engine::MinMaxCurve(0.8f, 1.4f);
    particles->main.startSpeed = engine::MinMaxCurve(0.3f, 1.0f);
    particles->main.startSize = engine::MinMaxCurve(0.4f, 0.9f);
    particles->main.startColor = engine::MinMaxGradient(Color{0.75f, 0.75f, 0.72f, 0.5f});
    // Puffs stay where they were emitted and the car drives away from them.
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles->emission.rateOverTime = 30.0f;
    // Off at the start; the rate of 30 takes effect once emission is enabled.
    particles->emission.enabled = false;
    particles->shape.shapeType = engine::ParticleSystemShapeType::Box;
    controller.roadParticle = particles;
}

// Callers pass the bare name: CarHorn loads Audio/CarHorn.
engine::AudioClipPtr Clip(const char* name)
{
    return engine::Resources::Load<const engine::AudioClip>(std::string("Audio/") + name);
}

void AddSounds(SceneObject& car)
{
    auto* audio = car.AddComponent<game::vehicles::AudioController>();
    audio->engineSound = Clip("CarEngine");
    audio->startEngineSound = Clip("CarStart");
    audio->hornSound = Clip("CarHorn");
    audio->gearShiftClip = Clip("CarGearShift");
    audio->collisionSounds = {Clip("CarCrash")};
    // Walls, fences and boxes carry no tag of their own: any of them sounds.
    audio->playRandom = true;
}

void BuildCar(SceneObject& car)
{
    car.SetTag("Car");
    auto* shell = car.AddComponent<engine::BoxCollider>();
    // The box's underside is at 0.8 - 0.45 = 0.35, which leaves the wheels room to carry the car
    // without the box touching the road.
    shell->center = {0.0f, 0.8f, 0.0f};
    shell->size = {1.8f, 0.9f, 4.2f};
    auto* body = car.AddComponent<engine::Rigidbody>();
    body->mass = 1500.0f;
    auto* controller = car.AddComponent<CarController>();
    controller->gearsPower = {1.0f, 0.9f,  0.8f,  0.72f, 0.66f, 0.6f, 0.55f, 0.5f, 0.46f, 0.42f,
                              0.4f, 0.38f, 0.36f, 0.34f, 0.32f, 0.3f, 0.3f,  0.3f, 0.3f,  0.3f};
    // Both markers share one spot, low and slightly ahead of the car's origin, level with the
    // box's underside.
    controller->COM = AddEmpty(car, "COM", {0.0f, 0.35f, 0.1f})->GetTransform();
    controller->forcePoint = AddEmpty(car, "ForcePoint", {0.0f, 0.35f, 0.1f})->GetTransform();
    AddBodywork(car);
    AddWheels(car, *controller);
    AddLights(car, *controller);
    AddRoadSmoke(car, *controller);
    AddSounds(car);
}

}  // namespace

void RegisterCarTemplate() { engine::TemplateRegistry::Register(CarPath, BuildCar); }

}  // namespace content
