// 100 agents crossing a 100 m x 100 m level with pillars while carving obstacles toggle: the engine's navigation
// frame (components, transforms, carving) against the bare crowd and tile cache doing the same work. Also the
// level's mesh build time, cold and from the cache.
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBuildCache.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vector3;

constexpr int AgentCount = 100;
constexpr int ObstacleCount = 20;
constexpr int TogglePeriod = 30;  // frames each obstacle stays on, then off
constexpr float FrameDelta = 1.0f / 60.0f;

// Boxes are given as a centre and half sizes. The floor's centre lies 0.25 m down with a half
// height of 0.25 m, which puts its top at y = 0, and everything else stands on that plane.
engine::NavGeometry ArenaGeometry()
{
    engine::NavGeometry geometry;
    geometry.AddBox({0, -0.25f, 0}, {50, 0.25f, 50});
    // A chequerboard of 2 m cubes: only cells whose indices have an even sum get one, 41 of the
    // 81, with centres from -35 to 45 on both axes.
    for (int z = -4; z <= 4; ++z)
        for (int x = -4; x <= 4; ++x)
            if ((x + z) % 2 == 0) geometry.AddBox({x * 10.0f + 5.0f, 1, z * 10.0f + 5.0f}, {1, 1, 1});
    // Two walls 30 m long, 1 m thick and 2 m high: the first spans x from -35 to -5 at z = 0, the
    // second z from -25 to 5 at x = 25.
    geometry.AddBox({-20, 1, 0}, {15, 1, 0.5f});
    geometry.AddBox({25, 1, -10}, {0.5f, 1, 15});
    return geometry;
}

// The same start points, targets and obstacle spots for both runs.
struct Scenario
{
    explicit Scenario(const engine::NavWorld& world)
    {
        // One generator with a fixed seed feeds all three lists in turn, so changing the number of
        // starts also changes every target and obstacle spot after them. The runs get equal points
        // only while their worlds hold the same mesh.
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The result is dereferenced unchecked, so the world must already have a mesh to pick
        // from.
        auto point = [&] { return *world.RandomPoint([&] { return unit(random); }); };
        for (int i = 0; i < AgentCount; ++i)
            starts.push_back(point());
        for (int i = 0; i < 512; ++i)
            targets.push_back(point());
        for (int i = 0; i < ObstacleCount; ++i)
            obstacles.push_back(point());
    }
    // All agents draw from one list in order of arrival, starting again at the first target after
    // 512.
    Vector3 NextTarget() { return targets[next++ % targets.size()]; }
    // The offset of 7 frames per obstacle staggers the switching. Obstacle 0 is on for frames 0 to
    // 29; obstacle 5 starts at 35 / 30 = 1, which is odd and so off, and comes on at frame 25,
    // when 60 / 30 = 2. No two of the 20 share a switching frame, because their offsets differ
    // modulo 30.
    static bool ObstacleOn(int obstacle, int frame) { return ((frame + obstacle * 7) / TogglePeriod) % 2 == 0; }

    std::vector<Vector3> starts, targets, obstacles;
    std::size_t next = 0;
};

// Height is ignored, so a difference in y between an agent and its goal cannot delay an arrival.
bool Near(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z) < 1.0f; }

std::shared_ptr<const engine::NavTileSet> ArenaTiles()
{
    // Built on the first call and shared from then on, so repeated calls of the benchmark function
    // do not pay for the mesh again.
    static const auto tiles =
        std::make_shared<const engine::NavTileSet>(engine::NavMeshBuilder::Build(ArenaGeometry(), {}));
    return tiles;
}

void BareCrowdFrame(benchmark::State& state)
{
    const auto world = engine::NavWorld::Create(ArenaTiles());
    engine::NavCrowd crowd(*world);
    Scenario scenario(*world);
    std::vector<int> agents;
    std::vector<Vector3> goals;
    for (const Vector3& start : scenario.starts) {
        agents.push_back(crowd.AddAgent(start, {}));
        goals.push_back(scenario.NextTarget());
        crowd.RequestMove(agents.back(), goals.back());
    }
    // Zero marks an obstacle that is not in place. Comparing this with the wanted state means the
    // world is called only when an obstacle switches, not on every frame.
    std::vector<engine::NavObstacleId> holes(ObstacleCount, 0);
    int frame = 0;
    double arrivals = 0;
    for (auto _ : state) {
        for (int i = 0; i < ObstacleCount; ++i) {
            const bool on = Scenario::ObstacleOn(i, frame);
            if (on && !holes[std::size_t(i)])
                holes[std::size_t(i)] = world->AddCylinderObstacle(scenario.obstacles[std::size_t(i)], 0.5f, 2.0f);
            else if (!on && holes[std::size_t(i)]) {
                world->RemoveObstacle(holes[std::size_t(i)]);
                holes[std::size_t(i)] = 0;
            }
        }
        // The mesh has to be updated before paths are replanned, since new paths must follow the
        // changed mesh. Frames without pending changes skip both.
        if (world->HasPendingObstacleChanges()) {
            world->UpdateObstacles();
            crowd.ReplanBrokenPaths();
        }
        crowd.Update(FrameDelta);
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (Near(crowd.GetState(agents[i]).position, goals[i])) {
                // A new goal is requested only on arrival, which keeps all agents travelling
                // without a path request per agent per frame.
                ++arrivals;
                goals[i] = scenario.NextTarget();
                crowd.RequestMove(agents[i], goals[i]);
            }
        ++frame;
    }
    // One item is one agent advanced by one frame, so the reported rate is agent updates per
    // second.
    state.SetItemsProcessed(state.iterations() * AgentCount);
    // Same work in both runs: agents reach their targets at the same rate.
    state.counters["arrivals_per_frame"] = arrivals / double(state.iterations());
}
BENCHMARK(BareCrowdFrame)->Unit(benchmark::kMicrosecond);

void EngineNavFrame(benchmark::State& state)
{
    // An empty sink with the echo switched off keeps log output from adding to the measured time.
    // The inner block destroys the engine before the sink is removed, so messages from its
    // shutdown are swallowed too.
    const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    engine::Log::SetEchoToStderr(false);
    {
        engine::Engine game(std::make_unique<engine::ManualFrameClock>());
        auto& nav = engine::NavMeshSystem::Get();
        // The level must be loaded before the scenario is made, because the scenario samples its
        // points from the loaded world.
        nav.LoadLevel(ArenaGeometry());
        Scenario scenario(*nav.GetWorld());
        std::vector<engine::NavMeshAgent*> agents;
        std::vector<Vector3> goals;
        for (const Vector3& start : scenario.starts) {
            engine::SceneObject* body = engine::SceneObject::Create("Zombie");
            body->GetTransform()->SetPosition(start);
            agents.push_back(body->AddComponent<engine::NavMeshAgent>());
            // Goals are handed out in the same order as in the bare run: one per agent at the
            // start, then one per arrival.
            goals.push_back(scenario.NextTarget());
            agents.back()->SetDestination(goals.back());
        }
        std::vector<engine::NavMeshObstacle*> obstacles;
        for (const Vector3& spot : scenario.obstacles) {
            engine::SceneObject* post = engine::SceneObject::Create("Post");
            post->GetTransform()->SetPosition(spot + Vector3(0, 1, 0));
            auto* obstacle = post->AddComponent<engine::NavMeshObstacle>();
            obstacle->carving = true;
            obstacle->carveOnlyStationary = false;
            obstacles.push_back(obstacle);
        }
        int frame = 0;
        double arrivals = 0;
        for (auto _ : state) {
            // The state is set on every obstacle each frame, even if unchanged, and before the
            // step so that the step sees this frame's obstacles.
            for (int i = 0; i < ObstacleCount; ++i)
                obstacles[std::size_t(i)]->SetEnabled(Scenario::ObstacleOn(i, frame));
            game.Step(FrameDelta);
            for (std::size_t i = 0; i < agents.size(); ++i)
                if (Near(agents[i]->GetNextPosition(), goals[i])) {
                    ++arrivals;
                    goals[i] = scenario.NextTarget();
                    agents[i]->SetDestination(goals[i]);
                }
            ++frame;
        }
        state.SetItemsProcessed(state.iterations() * AgentCount);
        state.counters["arrivals_per_frame"] = arrivals / double(state.iterations());
    }
    engine::Log::RemoveSink(sink);
}
BENCHMARK(EngineNavFrame)->Unit(benchmark::kMicrosecond);

void BuildArenaMesh(benchmark::State& state)
{
    // The geometry is made outside the loop, so only the mesh build is timed. DoNotOptimize keeps
    // the unused result from being discarded by the compiler.
    const auto geometry = ArenaGeometry();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavMeshBuilder::Build(geometry, {}));
}
BENCHMARK(BuildArenaMesh)->Unit(benchmark::kMillisecond);

void LoadArenaFromCache(benchmark::State& state)
{
    const auto geometry = ArenaGeometry();
    engine::NavBuildCache cache;
    // This untimed call fills the cache, so the loop measures fetching the tiles and creating a
    // world from them, without the first build.
    cache.GetOrBuild(geometry, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavWorld::Create(cache.GetOrBuild(geometry, {})));
}
BENCHMARK(LoadArenaFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
