// Whole headless frames of a running battle (logic, physics, nav, AI, animation, null renderer), entered through
// the menus' path with the auto-player fighting: a five-a-side team match, a zombie stage and a survival battle
// after their spawners have ramped up, and a stress crowd of 100 and 200 live zombies chasing the player. Also
// the team match drawn with the GL renderer, and the whole start-up to the menu.
#include "bench/HiddenGlWindow.h"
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
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/HealthManager.h"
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

game::MonsterAgent* LiveZombie()
{
    for (game::MonsterAgent* body : engine::FindObjectsOfType<game::MonsterAgent>()) {
        const game::HealthManager* health = game::HealthManager::FindOnRoot(body->GetSceneObject());
        if (!body->teamMate && health && !health->dead) return body;
    }
    return nullptr;
}

// Copies of a live zombie 20 to 40 m around the player (far enough that the measured frames are of the chase) until the
// crowd has `count` bodies. The survival sends one zombie at a time and the auto-player soon shoots it, so this waits
// for one to be alive; false when none comes, which would leave the frames measured without a crowd.
bool FillCrowd(engine::Engine& engine, int count)
{
    game::MonsterAgent* model = nullptr;
    RunUntil(
        engine, [&] { return (model = LiveZombie()) != nullptr; }, int(20.0f / Frame));
    engine::SceneObject* rig = game::InitGameManager::Instance()->FPSController.Get();
    if (!model || !rig) return false;
    int live = int(engine::FindObjectsOfType<game::MonsterAgent>().size());
    const engine::Vector3 centre = rig->GetTransform()->GetPosition();
    engine::RandomSource random(3);
    while (live < count) {
        const float angle = random.Range(0.0f, 6.2832f), distance = random.Range(20.0f, 40.0f);
        const engine::Vector3 pick =
            centre + engine::Vector3{std::cos(angle) * distance, 0, std::sin(angle) * distance};
        const auto hit = engine::NavMesh::SamplePosition(pick, 8.0f);
        if (!hit) continue;
        engine::SceneObject* copy =
            engine::Instantiate(model->GetSceneObject(), hit->position, engine::Quaternion::Identity());
        if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->Warp(hit->position);
        ++live;
    }
    return true;
}

// Enters a battle of `mode` with the auto-player fighting and lets it run `rampUp` seconds; false, with the
// benchmark skipped, when it does not start.
bool StartBattle(benchmark::State& state, engine::Engine& engine, game::GameEnum mode, float rampUp)
{
    game::AutoPlayer::Create(5, game::BattleEntry::Request{mode, false, std::nullopt, 1}, std::nullopt);
    if (!RunUntil(
            engine, [] { return game::GameManager::Instance()->IsStart && game::InitGameManager::Instance(); }, 6000)) {
        state.SkipWithError("the battle did not start");
        return false;
    }
    RunUntil(
        engine, [] { return false; }, int(rampUp / Frame));
    return true;
}

bool BattleEnded(benchmark::State& state)
{
    if (game::InitGameManager::Instance() && !game::InitGameManager::Instance()->IsGameFinished) return false;
    state.SkipWithError("the battle ended during the measurement");
    return true;
}

void BattleFrame(benchmark::State& state, game::GameEnum mode, float rampUp, int crowd)
{
    std::unique_ptr<engine::Engine> engine = StartToMenu();
    if (!StartBattle(state, *engine, mode, rampUp)) return;
    if (crowd > 0 && !FillCrowd(*engine, crowd)) state.SkipWithError("no live zombie to copy into a crowd");
    for (auto _ : state) {
        if (BattleEnded(state)) break;
        engine->Step(Frame);
    }
    state.counters["bodies"] = double(engine::FindObjectsOfType<game::MonsterAgent>().size());
    engine.reset();
    engine::SceneRegistry::Clear();
}

// The team match's frame drawn by the GL renderer into a hidden window (Mesa's software GL under a virtual display
// counts its rasterising as CPU time), at a quality level (4, the default, multisamples twice; 2 does not), with
// the suns' soft shadows or without them, with the level's reflection probe drawing a face a frame or without. The
// battle starts headless; the window takes over for the measurement.
void BattleFrameGl(benchmark::State& state)
{
    engine::RenderWindow window;
    if (!bench::OpenHiddenGlWindow(state, window)) return;
    {
        std::unique_ptr<engine::Engine> engine = StartToMenu();
        if (StartBattle(state, *engine, game::GameEnum::MULTIPLAY_MODE, 3.0f)) {
            window.Attach(*engine);
            engine::QualitySettings::SetVSyncCount(0);
            engine::QualitySettings::SetQualityLevel(int(state.range(0)));
            if (state.range(1) == 0)
                for (engine::Light* light : engine::FindObjectsOfType<engine::Light>())
                    light->shadows = engine::LightShadows::None;
            engine::QualitySettings::SetRealtimeReflectionProbes(state.range(2) != 0);
            for (int i = 0; i < 3; ++i) {
                engine->Step(Frame);  // uploads settle first
                window.Present();
            }
            for (auto _ : state) {
                if (BattleEnded(state)) break;
                engine->Step(Frame);
                window.Present();
            }
            const engine::RenderStats stats = engine::RenderSystem::Get().GetLastStats();
            state.counters["draw_calls"] = stats.drawCalls;
            state.counters["triangles"] = stats.triangles;
        }
        engine.reset();
        engine::SceneRegistry::Clear();
    }
    window.Close();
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
BENCHMARK(BattleFrameGl)
    ->ArgNames({"level", "shadows", "probes"})
    ->Args({4, 1, 1})
    ->Args({2, 1, 1})
    ->Args({4, 0, 1})
    ->Args({4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
