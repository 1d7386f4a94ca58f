// One shot of the player's gun, everything it does in the frame it is fired (the cast, the damage call, the tracer,
// the flash, the hole and sparks, the crosshair), next to the bare engine rays the same shot casts, in the same run.
// Shots: a rifle bullet into a body, a sniper bullet into cover, an eight-pellet shotgun blast into a body.
#include "content/ContentRegistry.h"
#include "content/battle/BattleGround.h"
#include "content/ui/Layout.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/GunScript.h"
#include "game/combat/HealthManager.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using engine::SceneObject;
using engine::Vector3;

// Sets up a small firing range in a headless engine and times either calls to the gun's own fire
// method or plain physics casts from the screen centre. Both kinds of measurement build the same
// Range, so gun, target, crates and layer mask match and their times can be subtracted. The Range
// constructor does the slow work before timing starts: scene, player rig, weapon swap, ammunition.
// The timed loops then touch only the gun or the physics, with a pause now and then to let effects
// run out.
constexpr int EnemyLayer = 10;
constexpr int ShotsBetweenFrames = 10;  // about as many as a battle keeps in the air at once

class Target : public game::HealthManager
{
public:
    int hits = 0;
    using HealthManager::TakeDamage;
    // Counts the hit instead of running the base's handling, so the body takes shot after shot
    // without its health changing through this call. The using line above keeps the base's other
    // overloads visible, which this override would otherwise hide.
    void TakeDamage(int, Vector3, Vector3, float, engine::Collider*, SceneObject*, float) override { ++hits; }
};

class Range
{
public:
    // gunName must match a child of the rig's weapons parent that carries a GunScript, because the
    // lookups below are dereferenced as they come. The order matters: content is registered before
    // the rig is instantiated by its path, and the target stands before the first frame of the
    // rig.
    explicit Range(const char* gunName, bool intoCover)
    {
        engine::LayerMask::SetLayerName(8, "Player");
        engine::LayerMask::SetLayerName(EnemyLayer, "Enemy");
        content::RegisterContent();
        game::SaveData::Instance().ShootModeAuto = true;
        game::MediumManager::Instance();
        content::BuildUICanvas();
        engine.Step(0.02f);
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, 0);
        // Eight columns by five rows, all behind the target at z 12: crate 0 is at x -14, z 20 and
        // crate 39 at x 7 * 4 - 14 = 14, z 4 * 5 + 20 = 40. They give the casts a scene with more
        // than one collider in it.
        for (int i = 0; i < 40; ++i)
            Box("Crate", {float(i % 8) * 4.0f - 14.0f, 0.5f, float(i / 8) * 5.0f + 20.0f}, {1, 1, 1}, 0);
        if (intoCover)
            Box("Cover", {0, 1.5f, 12}, {4, 3, 0.5f}, 0);
        else
            Box("Body", {0, 1.6f, 12}, {0.6f, 1.6f, 0.4f}, EnemyLayer)->AddComponent<Target>();
        rig = engine::Instantiate(content::PlayerRigPath, nullptr);
        // One second of frames so the rig's components have started before its weapons are looked
        // up and swapped.
        for (int i = 0; i < 60; ++i)
            engine.Step(1.0f / 60.0f);
        auto* holder = rig->GetComponentInChildren<game::WeaponManager>();
        gun = holder->_weaponsParent->Find(gunName)->GetSceneObject()->GetComponent<game::GunScript>();
        // The old weapon is reached through nowSelectWeapon, so it must be switched off before
        // that pointer is overwritten. If the wanted gun is already selected, it is switched off
        // and straight on again.
        holder->nowSelectWeapon->SetActive(false);
        gun->GetSceneObject()->SetActive(true);
        holder->nowSelectWeapon = gun->GetSceneObject();
        for (int i = 0; i < 60; ++i)
            engine.Step(1.0f / 60.0f);
        // About 1.07 billion rounds, so that no run of shots empties the magazine and ends up
        // timing a gun that cannot fire.
        gun->BulletNumber = 1 << 30;
        gun->currentAmmo = gun->BulletNumber;
        // BareRays casts without stepping the engine again, so the colliders have to match their
        // transforms from here on.
        engine::Physics::SyncTransforms();
    }

    // Lets the pool take its effects back, out of the timing.
    void Settle()
    {
        // Four seconds of game time in four steps, then a refill, so that each batch of shots
        // starts from the same ammunition count.
        for (int i = 0; i < 4; ++i)
            engine.Step(1.0f);
        gun->currentAmmo = gun->BulletNumber;
    }

    // Needs a main camera, so call it once the rig is up. On a 1920 by 1080 view the ray goes
    // through pixel (960, 540).
    engine::Ray CrossHairRay() const
    {
        const engine::Camera* camera = engine::Camera::GetMain();
        return camera->ScreenPointToRay(
            {float(camera->GetPixelWidth()) * 0.5f, float(camera->GetPixelHeight()) * 0.5f, 0});
    }

    // Declared first, so the engine exists before the constructor body creates objects in it. The
    // two pointers below refer to scene objects that Range does not delete.
    engine::Engine engine;
    SceneObject* rig = nullptr;
    game::GunScript* gun = nullptr;

private:
    SceneObject* Box(const char* name, Vector3 at, Vector3 size, int layer)
    {
        SceneObject* box = SceneObject::Create(name);
        box->SetLayer(layer);
        box->GetTransform()->SetPosition(at);
        box->AddComponent<engine::BoxCollider>()->size = size;
        return box;
    }
};

void Shot(benchmark::State& state, const char* gunName, bool intoCover, bool effects = true)
{
    Range range(gunName, intoCover);
    if (!effects) {
        // The same gun with no effect templates: what the shot costs beside the pooled flash, tracer, hole and sparks.
        auto bare = std::make_shared<game::WeaponStats>();
        // Only the weapon type is carried over and the other fields keep their defaults. The gun
        // gets a new stats object instead of having its old one edited, so other holders of the
        // old one see no change.
        bare->weaponType = range.gun->weaponStats->weaponType;
        range.gun->weaponStats = bare;
    }
    int shots = 0;
    for (auto _ : state) {
        range.gun->FireOnce();
        // Shots 10, 20, 30 and so on are followed by an untimed Settle. Within a batch no frame is
        // stepped, so the ten shots are fired at the same game time.
        if (++shots % ShotsBetweenFrames == 0) {
            state.PauseTiming();
            range.Settle();
            state.ResumeTiming();
        }
    }
}

// One iteration stands for one shot: with rays at 8 the reported time covers eight casts, which
// can be set directly against a shotgun blast. The casts all follow the same centre ray, without
// spread.
void BareRays(benchmark::State& state, const char* gunName, bool intoCover, int rays)
{
    Range range(gunName, intoCover);
    const engine::Ray ray = range.CrossHairRay();
    const int mask = range.gun->shotMask;
    for (auto _ : state)
        for (int i = 0; i < rays; ++i)
            benchmark::DoNotOptimize(engine::Physics::Raycast(ray, engine::Mathf::Infinity, mask));
}

// Each gun has three rows. The full shot minus the one without effects gives the cost of the
// effects, and that one minus the bare rays gives the game code around the casts.
void RifleShot(benchmark::State& state) { Shot(state, "Rifle1", false); }
void RifleShotNoEffects(benchmark::State& state) { Shot(state, "Rifle1", false, false); }
void RifleBareRay(benchmark::State& state) { BareRays(state, "Rifle1", false, 1); }
void SniperShotIntoCover(benchmark::State& state) { Shot(state, "SR1", true); }
void SniperShotNoEffects(benchmark::State& state) { Shot(state, "SR1", true, false); }
void SniperBareRay(benchmark::State& state) { BareRays(state, "SR1", true, 1); }
void ShotgunShot(benchmark::State& state) { Shot(state, "ShotGun1", false); }
void ShotgunShotNoEffects(benchmark::State& state) { Shot(state, "ShotGun1", false, false); }
void ShotgunBareRays(benchmark::State& state) { BareRays(state, "ShotGun1", false, 8); }

BENCHMARK(RifleShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(RifleShotNoEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(RifleBareRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(SniperShotIntoCover)->Unit(benchmark::kMicrosecond);
BENCHMARK(SniperShotNoEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(SniperBareRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotgunShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotgunShotNoEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotgunBareRays)->Unit(benchmark::kMicrosecond);

}  // namespace
