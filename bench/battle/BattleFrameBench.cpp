// Whole headless frames of a running battle (logic, physics, nav, AI, animation, null renderer), entered through
// the menus' path with the auto-player fighting: a five-a-side team match, a zombie stage and a survival battle
// after their spawners have ramped up, and a stress crowd of 100 and 200 live zombies chasing the player. Also
// the whole start-up to the menu.
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/FrameClock.h"
#include "engine/core/LiveCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/DataPaths.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/state/MediumManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::filesystem::path DataFolder() { return std::filesystem::temp_directory_path() / "sh-bench-battle-frame"; }

std::unique_ptr<engine::Engine> StartToMenu()
{
    engine::Log::SetEchoToStderr(false);
    ::setenv("SH_AUDIO", "null", 1);
    engine::Resources::SetAssetsRoot(SH_BENCH_ASSETS);
    std::filesystem::remove_all(DataFolder() / "Data");
    engine::DataPaths::SetPersistentDataPath(DataFolder());
    engine::Random::InitState(7);
    engine::SceneRegistry::Clear();
    content::RegisterContent();
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualFrameClock>());
    engine->GetSceneManager().LoadScene("Start");
    for (int i = 0; i < 3000; ++i) {
        engine->Step(Frame);
        if (engine->GetSceneManager().GetActiveScene().GetName() == "界面" &&
            game::MediumManager::Instance()->IsLoadFinished)
            break;
    }
    return engine;
}

bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine.Step(Frame);
    }
    return done();
}

// Copies of a live zombie 20 to 40 m around the player (far enough that the measured frames are of the chase) until the
// crowd has `count` bodies.
void FillCrowd(int count)
{
    std::vector<game::MonsterAgent*> bodies = engine::FindObjectsOfType<game::MonsterAgent>();
    engine::SceneObject* rig = game::InitGameManager::Instance()->FPSController.Get();
    if (bodies.empty() || !rig) return;
    const engine::SceneObject* model = bodies.front()->GetSceneObject();
    int live = int(bodies.size());
    const engine::Vector3 centre = rig->GetTransform()->GetPosition();
    engine::RandomSource random(3);
    while (live < count) {
        const float angle = random.Range(0.0f, 6.2832f), distance = random.Range(20.0f, 40.0f);
        const engine::Vector3 pick =
            centre + engine::Vector3{std::cos(angle) * distance, 0, std::sin(angle) * distance};
        const auto hit = engine::NavMesh::SamplePosition(pick, 8.0f);
        if (!hit) continue;
        engine::SceneObject* copy = engine::Instantiate(model, hit->position, engine::Quaternion::Identity());
        if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->Warp(hit->position);
        ++live;
    }
}

void BattleFrame(benchmark::State& state, game::GameEnum mode, float rampUp, int crowd)
{
    std::unique_ptr<engine::Engine> engine = StartToMenu();
    game::AutoPlayer::Create(5, game::BattleEntry::Request{mode, false, std::nullopt, 1}, std::nullopt);
    if (!RunUntil(
            *engine, [] { return game::GameManager::Instance()->IsStart && game::InitGameManager::Instance(); },
            6000)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    RunUntil(
        *engine, [] { return false; }, int(rampUp / Frame));
    if (crowd > 0) FillCrowd(crowd);
    for (auto _ : state) {
        if (!game::InitGameManager::Instance() || game::InitGameManager::Instance()->IsGameFinished) {
            state.SkipWithError("the battle ended during the measurement");
            break;
        }
        engine->Step(Frame);
    }
    state.counters["bodies"] = double(engine::FindObjectsOfType<game::MonsterAgent>().size());
    engine.reset();
    engine::SceneRegistry::Clear();
}

void StartUpToMenu(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<engine::Engine> engine = StartToMenu();
        if (engine->GetSceneManager().GetActiveScene().GetName() != "界面") state.SkipWithError("no menu");
        state.PauseTiming();
        engine.reset();
        engine::SceneRegistry::Clear();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BattleFrame, TeamMatch, game::GameEnum::MULTIPLAY_MODE, 3.0f, 0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BattleFrame, ZombieStagePeak, game::GameEnum::ZOMBIE_MODE, 15.0f, 0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BattleFrame, SurvivalPeak, game::GameEnum::SURVIVAL_MODE, 15.0f, 0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BattleFrame, Zombies100, game::GameEnum::SURVIVAL_MODE, 3.0f, 100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BattleFrame, Zombies200, game::GameEnum::SURVIVAL_MODE, 3.0f, 200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);
BENCHMARK(StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
