// A battle level's load: parsing its file, building its objects with colliders and nav-mesh sources, and the nav
// mesh made when the scene has loaded. Cold (nothing cached), from the nav cache on disk (a new run of the game),
// and from the cache in memory (the same level loaded again), for every layout.
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/battle/level/LevelBuilder.h"
#include "game/battle/level/LevelFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

enum class Cache
{
    None,
    Disk,
    Memory
};

std::filesystem::path CacheFolder(const std::string& level)
{
    return std::filesystem::temp_directory_path() / ("sh-bench-navcache-" + level);
}

std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& cache, const std::string& level)
{
    auto made = std::make_unique<engine::Engine>(std::make_unique<engine::ManualFrameClock>());
    engine::NavMeshSystem::Get().SetCacheFolder(cache);
    engine::SceneRegistry::Register("Bench", 30, [level](engine::Scene&) {
        if (auto file = game::LevelFile::Load(level)) game::LevelBuilder::Build(*file);
    });
    return made;
}

void Load(engine::Engine& engine)
{
    engine.GetSceneManager().LoadScene("Bench");
    engine.Step(1.0f / 60.0f);
}

void LevelLoad(benchmark::State& state, const std::string& level, Cache cache)
{
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetAssetsRoot(SH_BENCH_ASSETS);
    const std::filesystem::path folder = CacheFolder(level);
    std::filesystem::remove_all(folder);
    if (cache == Cache::Disk) Load(*MakeEngine(folder, level));  // fills the disk cache
    std::unique_ptr<engine::Engine> engine;
    if (cache == Cache::Memory) {
        engine = MakeEngine(folder, level);
        Load(*engine);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == Cache::None) std::filesystem::remove_all(folder);
        if (cache != Cache::Memory) {
            engine.reset();
            engine = MakeEngine(folder, level);
        }
        state.ResumeTiming();
        Load(*engine);
        if (!engine::NavMeshSystem::Get().GetWorld()) state.SkipWithError("no nav mesh");
    }
    engine.reset();
    std::filesystem::remove_all(folder);
}

void Register()
{
    for (const char* level : {"yard", "street", "warehouse", "field", "courtyard"})
        for (const auto& [cache, name] : {std::pair{Cache::None, "Cold"}, std::pair{Cache::Disk, "FromDiskCache"},
                                          std::pair{Cache::Memory, "FromMemoryCache"}})
            benchmark::RegisterBenchmark(("LevelLoad/" + std::string(level) + "/" + name).c_str(), LevelLoad,
                                         std::string(level), cache)
                ->Unit(benchmark::kMillisecond);
}

const bool registered = (Register(), true);

}  // namespace
