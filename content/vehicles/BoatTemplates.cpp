/*
 * Builds both gunboat templates from one recipe, with a Side supplying tag and colours. BuildBoat
 * adds the collider, body and ship controller first, then the hull, turret and hit-point bar, and
 * last the hidden shell and effects that the controller and the gun refer to. The order matters at
 * the end: the gun is found by path under the turret, so AddTurret has to come before, and the gun
 * takes over the shell already stored in the controller.
 */
#include "content/vehicles/VehicleParts.h"

#include "content/arsenal/ArsenalParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/AllPaoTong.h"
#include "game/vehicles/PaoTongScript.h"
#include "game/vehicles/ShipController.h"

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vector3;
using game::vehicles::ShipController;

// What differs between the sides; shape, hit points and gun settings are the same for both.
struct Side
{
    const char* tag;
    Color hull;
    Color trim;
    Color bar;  // the hit-point bar's fill
};
constexpr Side PlayerSide{"Player", {0.22f, 0.32f, 0.5f, 1.0f}, {0.85f, 0.88f, 0.92f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}};
constexpr Side EnemySide{"Enemy", {0.45f, 0.2f, 0.18f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {1.0f, 0.35f, 0.25f, 1.0f}};

// A hidden effect under the boat, copied where it plays: a burst of particles of the colour.
SceneObject* AddEffect(SceneObject& boat, const std::string& name, Color color, float size, float speed, int count)
{
    SceneObject* effect = AddEmpty(boat, name, Vector3::Zero());
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 0.5f;
    particles->main.startLifetime = engine::MinMaxCurve(0.4f, 0.9f);
    // Speed and size are upper limits: a speed of 4 gives particles between 2 and 4.
    particles->main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
    particles->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    particles->main.startColor = engine::MinMaxGradient(color, Color{0.3f, 0.3f, 0.3f, 0.8f});
    // World space lets particles already out stay where they are when the emitter moves on.
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // No steady stream; the whole effect is the one burst, with equal minimum and maximum so that
    // exactly count particles come out.
    particles->emission.rateOverTime = 0.0f;
    engine::ParticleBurst burst;
    burst.minCount = burst.maxCount = count;
    particles->emission.bursts = {burst};
    particles->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape.radius = size * 0.5f;
    effect->SetActive(false);
    return effect;
}

SceneObject* AddShell(SceneObject& boat)
{
    SceneObject* shell = AddPart(boat, "Bullet", PrimitiveType::Sphere, {0.0f, -5.0f, 0.0f}, Vector3::One() * 0.35f,
                                 Paint({0.95f, 0.75f, 0.3f, 1.0f}, "Unlit/Color"));
    shell->AddComponent<engine::SphereCollider>();
    auto* body = shell->AddComponent<engine::Rigidbody>();
    body->mass = 1.0f;
    // Fired flat and straight; a shell that misses is gone after five seconds.
    body->useGravity = false;
    // At 60 m/s a 0.02 s physics step would move the shell 1.2 m, over three times its own 0.35 m
    // width, so continuous detection keeps it from skipping past a hit.
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    shell->SetActive(false);
    return shell;
}

void AddHull(SceneObject& boat, const Side& side)
{
    const auto hull = Paint(side.hull);
    const auto trim = Paint(side.trim);
    AddPart(boat, "Hull", PrimitiveType::Cube, {0.0f, 0.2f, 0.0f}, {3.0f, 1.2f, 8.0f}, hull);
    // A square block turned 45 degrees shows its diagonal, 2.1 * 1.414 = 2.97, which nearly
    // matches the hull's width of 3, so a corner forms the prow.
    SceneObject* bow = AddPart(boat, "Bow", PrimitiveType::Cube, {0.0f, 0.2f, 4.0f}, {2.1f, 1.2f, 2.1f}, hull);
    bow->GetTransform()->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    AddPart(boat, "Deck", PrimitiveType::Cube, {0.0f, 0.82f, -0.3f}, {2.8f, 0.05f, 7.4f}, trim);
    AddPart(boat, "Bridge", PrimitiveType::Cube, {0.0f, 1.5f, -2.2f}, {2.0f, 1.3f, 2.0f}, trim);
    AddPart(boat, "Mast", PrimitiveType::Cylinder, {0.0f, 2.9f, -2.2f}, {0.12f, 0.8f, 0.12f}, hull);
}

// The turret "整个炮台" with its barrel; both point away from what they shoot at.
void AddTurret(SceneObject& boat, const Side& side)
{
    // The turret and barrel names form the path BuildBoat looks the gun up by; rename one and
    // BarrelPath has to change with it.
    SceneObject* turret = AddEmpty(boat, "整个炮台", {0.0f, 1.2f, 1.6f});
    turret->AddComponent<game::vehicles::AllPaoTong>();
    AddPart(*turret, "Base", PrimitiveType::Cylinder, Vector3::Zero(), {1.4f, 0.25f, 1.4f}, Paint(side.trim));
    AddPart(*turret, "Housing", PrimitiveType::Cube, {0.0f, 0.4f, 0.0f}, {1.1f, 0.55f, 1.3f}, Paint(side.hull));
    SceneObject* barrel = AddEmpty(*turret, "炮管xxxxxxxxxxxxxxxxxxxxx1", {0.0f, 0.45f, -0.4f});
    SceneObject* tube = AddPart(*barrel, "Tube", PrimitiveType::Cylinder, {0.0f, 0.0f, -1.1f}, {0.22f, 1.1f, 0.22f},
                                Paint({0.2f, 0.2f, 0.22f, 1.0f}));
    // A cylinder stands along y; this lays it along the barrel's z.
    tube->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    SceneObject* muzzle = AddEmpty(*barrel, "Muzzle", {0.0f, 0.0f, -2.4f});
    // A child of the turret and not of the barrel, so it holds still when the barrel moves; it
    // lies 0.3 behind the barrel's rest position, -0.1 against -0.4.
    SceneObject* recoil = AddEmpty(*turret, "RecoilEnd", {0.0f, 0.45f, -0.1f});
    auto* gun = barrel->AddComponent<game::vehicles::PaoTongScript>();
    gun->StartPoint = muzzle;
    gun->TargetPos = recoil;
    gun->EffectTime = 0.6f;
    gun->BulletNum = 40;
    gun->ShootSpeed = 1500.0f;  // 60 m/s for the 1 kg shell
}

void AddHpBar(SceneObject& boat, ShipController& ship, Color fill)
{
    SceneObject* holder = AddEmpty(boat, "HpBar", {0.0f, 4.2f, 0.0f});
    holder->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 24.0f});
    // The rect is laid out in canvas units: 200 * 0.015 makes the bar 3 units wide in the world,
    // as wide as the hull.
    holder->GetTransform()->SetLocalScale(Vector3::One() * 0.015f);
    holder->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    engine::Slider* bar = AddBar(*holder, "Slider", {200.0f, 24.0f}, fill);
    bar->SetValueWithoutNotify(1.0f);
    ship.HpSlider = bar;
}

void BuildBoat(SceneObject& boat, const Side& side)
{
    boat.SetTag(side.tag);
    auto* hull = boat.AddComponent<engine::BoxCollider>();
    // Spans z from -4.1 to 4.9, which takes in the hull and most of the bow; the mast and upper
    // bridge stand above its top at 1.3.
    hull->center = {0.0f, 0.4f, 0.4f};
    hull->size = {3.0f, 1.8f, 9.0f};
    // Moved by its transform; kinematic so that shells striking it are reported.
    boat.AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* ship = boat.AddComponent<ShipController>();
    ship->MoveSpeed = 3.0f;
    ship->Hp = 50.0f;
    ship->DieEffectTime = 1.0f;
    ship->EffectTime = 1.0f;
    ship->radius = 120.0f;
    ship->MaxTime = 4.0f;
    ship->FireStartTime = 2.0f;
    AddHull(boat, side);
    AddTurret(boat, side);
    AddHpBar(boat, *ship, side.bar);
    ship->Bullet = AddShell(boat);
    ship->CollisionEffect = AddEffect(boat, "HitEffect", {1.0f, 0.6f, 0.2f, 1.0f}, 0.6f, 4.0f, 24);
    ship->DieEffect = AddEffect(boat, "DieEffect", {1.0f, 0.45f, 0.1f, 1.0f}, 2.0f, 6.0f, 60);
    auto* gun = boat.GetTransform()
                    ->Find(ShipController::BarrelPath)
                    ->GetSceneObject()
                    ->GetComponent<game::vehicles::PaoTongScript>();
    // Ship and gun point at the same hidden shell, so a change to it affects both.
    gun->Bullet = ship->Bullet;
    gun->FireEffect = AddEffect(boat, "FireEffect", {1.0f, 0.9f, 0.5f, 1.0f}, 0.5f, 3.0f, 12);
}

}  // namespace

void RegisterBoatTemplates()
{
    engine::TemplateRegistry::Register(PlayerBoatPath, [](SceneObject& boat) { BuildBoat(boat, PlayerSide); });
    engine::TemplateRegistry::Register(EnemyBoatPath, [](SceneObject& boat) { BuildBoat(boat, EnemySide); });
}

}  // namespace content
