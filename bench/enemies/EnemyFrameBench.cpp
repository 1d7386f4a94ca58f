// The game's bodies on an open 100 m arena with crates, walking at and attacking a player who takes no harm.
// TreeTick/<template>: 40 bodies of one template with their trees against the same bodies with the trees off;
// the difference divided by 40 is one tree tick of that body. BattleFrame: 20 bots and 50 zombies (trees,
// navigation, physics, animation: the whole headless frame), to set beside bench/nav's bare crowd.
#include "content/ContentRegistry.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;

// Builds an arena with matching physics boxes and navigation geometry, puts rings of enemy bodies
// round a stationary player and times whole engine steps. Arena's constructor must finish before
// Spawn, since the bodies need the registered templates, the nav mesh and the player. SetTrees
// comes after Spawn because it works on the list of bodies Spawn has filled. Both benchmarks then
// run sixty untimed frames, so that start-up work falls outside the measurement.
constexpr float FrameDelta = 1.0f / 60.0f;

class Unharmed : public game::HealthManager
{
public:
    using HealthManager::TakeDamage;
    // Drops the damage, so the player outlasts the attacks however many iterations the benchmark
    // library picks.
    void TakeDamage(int, Vector3, Vector3, float, engine::Collider*, SceneObject*, float) override {}
};

class Arena
{
public:
    // The layers, the content, the game mode and the started flag are set before any body exists,
    // so bodies find a running zombie battle when they wake.
    Arena()
    {
        game::BattleLayers::Apply();
        content::RegisterContent();
        game::MediumManager::Instance();
        game::SaveData::Instance().GameEnum = int(game::GameEnum::ZOMBIE_MODE);
        game::GameManager::Instance()->IsStart = true;
        engine::NavGeometry geometry;
        // NavGeometry boxes are given by half sizes and the colliders by full sizes: 50 by 0.25 by
        // 50 here is the same floor as 100 by 0.5 by 100 below. Change both together, or bodies
        // will plan paths on ground that differs from what physics has. The top of the floor is at
        // y 0.
        geometry.AddBox({0, -0.25f, 0}, {50, 0.25f, 50});
        Box({0, -0.25f, 0}, {100, 0.5f, 100}, game::BattleLayers::Floor);
        for (int i = 0; i < 16; ++i) {
            // A four by four grid with x and z at -24, -8, 8 and 24, which leaves the player's
            // place in the middle free. Crate 5 has column 1 and row 1, so it stands at (-8, -8).
            // At height 0.75 with a half height of 0.75 it rests on the floor.
            const Vector3 at{float(i % 4) * 16.0f - 24.0f, 0.75f, float(i / 4) * 16.0f - 24.0f};
            geometry.AddBox(at, {1, 0.75f, 1});
            Box(at, {2, 1.5f, 2}, game::BattleLayers::Cover);
        }
        engine::NavMeshSystem::Get().LoadLevel(geometry);
        SceneObject* player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(game::BattleLayers::Player);
        player->AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
        player->AddComponent<Unharmed>();
        // One frame with the player in place before the first body is spawned.
        engine.Step(FrameDelta);
    }

    // `count` bodies of the template on a ring round the player.
    void Spawn(const std::string& path, int count, float radius)
    {
        for (int i = 0; i < count; ++i) {
            // Splits the full circle evenly: with 40 bodies at radius 20, body 10 is a quarter
            // turn round at about (0, 0, 20), and neighbours are some 3.1 m apart.
            const float angle = 6.2831853f * float(i) / float(count);
            const Vector3 at{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
            SceneObject* body = engine::Instantiate(path, nullptr);
            body->GetTransform()->SetPosition(at);
            auto* agent = body->GetComponent<game::MonsterAgent>();
            // The path prefix decides which SetData call a body gets: zombies take two numbers,
            // while bots from the enemy and team folders take a number and a null pointer. A
            // zombie template kept in another folder would get the bots' call.
            if (!path.starts_with("Prefabs/Zombie/"))
                agent->SetData(0.0f, nullptr);
            else
                agent->SetData(1.0f, 1.0f);
            bodies.push_back(body);
        }
    }

    // Trees outside group 0 end up disabled whichever value is passed, so the runs with and
    // without trees differ only in the group 0 trees. Passing true therefore does not restore a
    // body to its state after Spawn.
    void SetTrees(bool on)
    {
        for (SceneObject* body : bodies)
            for (auto* tree : body->GetComponents<engine::ai::BehaviorTree>())
                tree->SetEnabled(on && tree->GetGroup() == 0);
    }

    engine::Engine engine;
    std::vector<SceneObject*> bodies;

private:
    static void Box(Vector3 at, Vector3 size, int layer)
    {
        SceneObject* box = SceneObject::Create("Box");
        box->SetLayer(layer);
        box->GetTransform()->SetPosition(at);
        box->AddComponent<engine::BoxCollider>()->size = size;
    }
};

constexpr int TickBodies = 40;

void TreeTick(benchmark::State& state, const char* path, bool trees)
{
    Arena arena;
    arena.Spawn(path, TickBodies, 20.0f);
    // Set before the warm-up, so that the sixty frames already run in the state that is measured.
    arena.SetTrees(trees);
    for (int i = 0; i < 60; ++i)
        arena.engine.Step(FrameDelta);
    for (auto _ : state)
        arena.engine.Step(FrameDelta);
    state.counters["bodies"] = TickBodies;
}

void BattleFrame(benchmark::State& state)
{
    Arena arena;
    const char* zombies[] = {"Prefabs/Zombie/Walker", "Prefabs/Zombie/Runner", "Prefabs/Zombie/Spitter",
                             "Prefabs/Zombie/Leaper", "Prefabs/Zombie/Brute"};
    // Five templates of ten make the 50 zombies, and the two bot templates below add 20. The rings
    // at 30, 40 and 45 m all fit on the floor, which reaches 50 m from the centre along each axis.
    for (const char* zombie : zombies)
        arena.Spawn(zombie, 10, 30.0f);
    arena.Spawn("Prefabs/Enemy/RifleEnemyNew", 10, 40.0f);
    arena.Spawn("Prefabs/Enemy/ShotGunEnemyNew", 10, 45.0f);
    for (int i = 0; i < 60; ++i)
        arena.engine.Step(FrameDelta);
    for (auto _ : state)
        arena.engine.Step(FrameDelta);
}

}  // namespace

// Registers a pair from one name: zombie_melee becomes zombie_melee_trees and
// zombie_melee_no_trees on the same template. The last statement has no semicolon, because the
// line using the macro supplies it.
#define SH_TREE_TICK(name, path)                                                                                       \
    BENCHMARK_CAPTURE(TreeTick, name##_trees, path, true)->Unit(benchmark::kMicrosecond);                              \
    BENCHMARK_CAPTURE(TreeTick, name##_no_trees, path, false)->Unit(benchmark::kMicrosecond)

SH_TREE_TICK(zombie_melee, "Prefabs/Zombie/Walker");
SH_TREE_TICK(zombie_leap, "Prefabs/Zombie/Leaper");
SH_TREE_TICK(zombie_missile, "Prefabs/Zombie/Spitter");
SH_TREE_TICK(spider, "Prefabs/Zombie/小蜘蛛");
SH_TREE_TICK(bot_enemy, "Prefabs/Enemy/RifleEnemyNew");
SH_TREE_TICK(bot_team, "Prefabs/Team/RifleTeammateNew");
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond);
