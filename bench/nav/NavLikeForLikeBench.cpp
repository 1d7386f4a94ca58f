// One level's crowd run twice in one program, through the engine's agents and with the bare Detour crowd: a
// 100 x 100 m floor with 30 walls (6-20 x 0.5 x 3 m) and 30 blocks (2-6 m, 1-3 m high), meshed for agents of radius
// 0.4 m, height 1.8 m, climb 0.4 m on 0.2 m cells; 100 agents each sent to a point at least 30 m away and sent on
// again on arrival. Each side's frame is timed separately; the counters give the engine / bare ratio (run with
// --benchmark_repetitions for medians).
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"

#include "bench/SecondsOf.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vector3;

constexpr int AgentCount = 100;
constexpr float FrameDelta = 1.0f / 60.0f;
// Trip and arrival distances are both measured on the ground plane. The trip must stay well above
// the arrival distance, or a new goal could count as reached at once.
constexpr float MinimumTrip = 30.0f;
constexpr float ArrivalDistance = 1.0f;
constexpr float Speed = 3.5f;
constexpr float Acceleration = 8.0f;

// Both sides mesh the level with these settings. The agents' radius and height are written out
// again in each crowd's constructor, so a change here has to be repeated there.
engine::NavBuildSettings LevelSettings()
{
    engine::NavBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.8f;
    settings.agentClimb = 0.4f;
    settings.cellSize = 0.2f;
    return settings;
}

engine::NavGeometry LevelGeometry()
{
    engine::NavGeometry geometry;
    geometry.AddBox({0, -0.25f, 0}, {50, 0.25f, 50});
    // The fixed seed gives both sides the same level, although each calls this function for
    // itself. Adding or reordering a draw moves every box that follows.
    std::mt19937 random(20261227);
    std::uniform_real_distribution<float> across(-45.0f, 45.0f);
    std::uniform_real_distribution<float> wallLength(6.0f, 20.0f);
    std::uniform_real_distribution<float> blockSide(2.0f, 6.0f);
    std::uniform_real_distribution<float> blockHeight(1.0f, 3.0f);
    for (int i = 0; i < 30; ++i) {
        // Boxes take half sizes, so a 12 m wall gets a half length of 6. Walls alternate between
        // running along x and along z.
        const float half = wallLength(random) * 0.5f;
        const bool alongX = i % 2 == 0;
        geometry.AddBox({across(random), 1.5f, across(random)},
                        alongX ? Vector3(half, 1.5f, 0.25f) : Vector3(0.25f, 1.5f, half));
    }
    for (int i = 0; i < 30; ++i) {
        // The half height doubles as the centre's y, which stands the block on the floor: a 3 m
        // block has its centre at 1.5 and spans 0 to 3.
        const float side = blockSide(random) * 0.5f, height = blockHeight(random) * 0.5f;
        geometry.AddBox({across(random), height, across(random)}, {side, height, side});
    }
    return geometry;
}

std::shared_ptr<const engine::NavTileSet> LevelTiles()
{
    // Built on the first call and kept for later ones, so repetitions reuse the bare side's mesh.
    static const auto tiles =
        std::make_shared<const engine::NavTileSet>(engine::NavMeshBuilder::Build(LevelGeometry(), LevelSettings()));
    return tiles;
}

// The same starts and the same sequence of trips for both sides.
class Trips
{
public:
    // Each side makes its own instance from its own world. The points agree because the seed, the
    // order of draws and the mesh are the same.
    explicit Trips(const engine::NavWorld& world)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto point = [&] { return *world.RandomPoint([&] { return unit(random); }); };
        for (int i = 0; i < AgentCount; ++i)
            starts.push_back(point());
        for (int i = 0; i < 2048; ++i)
            points.push_back(point());
    }
    // Walks the shared list, passing over points that are too near. From the origin, (20, 0, 20)
    // is 28.3 m away and is skipped, while (25, 0, 20) at 32.0 m is taken. Skipped points are used
    // up as well, so once agents on the two sides arrive in a different order their later trips
    // can differ. The loop ends only if some point is far enough away.
    Vector3 Next(Vector3 from)
    {
        for (;;) {
            const Vector3 target = points[next++ % points.size()];
            if (Flat(target, from) >= MinimumTrip) return target;
        }
    }
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    std::vector<Vector3> starts;

private:
    std::vector<Vector3> points;
    std::size_t next = 0;
};

// Runs the crowd through scene objects and their agent components. The engine is the first member,
// so it exists before the constructor body loads the level and creates objects. The agent pointers
// are only borrowed; nothing here deletes them.
class EngineCrowd
{
public:
    EngineCrowd() : game(std::make_unique<engine::ManualFrameClock>())
    {
        engine::NavMeshSystem::Get().LoadLevel(LevelGeometry(), LevelSettings());
        // Held by pointer because the world it samples exists only after the level has been
        // loaded.
        trips = std::make_unique<Trips>(*engine::NavMeshSystem::Get().GetWorld());
        for (const Vector3& start : trips->starts) {
            engine::SceneObject* body = engine::SceneObject::Create("Zombie");
            body->GetTransform()->SetPosition(start);
            auto* agent = body->AddComponent<engine::NavMeshAgent>();
            agent->radius = 0.4f;
            agent->height = 1.8f;
            agent->speed = Speed;
            agent->acceleration = Acceleration;
            agents.push_back(agent);
            goals.push_back(trips->Next(start));
            agent->SetDestination(goals.back());
        }
    }

    // Advances one step, then sends on each agent that has arrived, and returns the number of
    // arrivals. The new destinations take effect from the next step.
    int Frame()
    {
        game.Step(FrameDelta);
        int arrivals = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 at = agents[i]->GetNextPosition();
            if (Trips::Flat(at, goals[i]) >= ArrivalDistance) continue;
            ++arrivals;
            goals[i] = trips->Next(at);
            agents[i]->SetDestination(goals[i]);
        }
        return arrivals;
    }

private:
    engine::Engine game;
    std::unique_ptr<Trips> trips;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<Vector3> goals;
};

// Does the same work with direct Detour calls. The members are declared in the order they depend
// on each other: the trips sample the world, and the crowd is later bound to its mesh. The
// destructor frees the crowd while the world still exists, and copying is disabled because two
// copies would free the same crowd.
class BareCrowd
{
public:
    BareCrowd() : world(engine::NavWorld::Create(LevelTiles())), trips(*world), crowd(dtAllocCrowd())
    {
        // The second argument is the largest agent radius the crowd must handle, which has to be
        // no smaller than the 0.4 m used below. The capacity equals the number of starts, so each
        // agent finds a slot.
        crowd->init(AgentCount, 0.8f, &world->GetNavMesh());  // the crowd's own avoidance settings
        // Zeroing the struct leaves the fields not set below at 0, including the query filter
        // type, which matches the filter 0 used when a target is looked up.
        dtCrowdAgentParams params{};
        params.radius = 0.4f;
        params.height = 1.8f;
        params.maxSpeed = Speed;
        params.maxAcceleration = Acceleration;
        // Both ranges scale with the radius: 0.4 * 12 = 4.8 m for looking at neighbours and walls,
        // 0.4 * 30 = 12 m for shortening paths.
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        for (const Vector3& start : trips.starts) {
            const float at[3] = {start.x, start.y, start.z};
            agents.push_back(crowd->addAgent(at, &params));
            goals.push_back(trips.Next(start));
            Send(agents.back(), goals.back());
        }
    }
    ~BareCrowd() { dtFreeCrowd(crowd); }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    int Frame()
    {
        crowd->update(FrameDelta, nullptr);
        int arrivals = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // The pointer leads into the crowd's own agent data, so the position is copied out
            // before a new target is requested.
            const float* p = crowd->getAgent(agents[i])->npos;
            const Vector3 at(p[0], p[1], p[2]);
            if (Trips::Flat(at, goals[i]) >= ArrivalDistance) continue;
            ++arrivals;
            goals[i] = trips.Next(at);
            Send(agents[i], goals[i]);
        }
        return arrivals;
    }

private:
    // Detour wants a polygon and a point on it, not a bare position, so the target is first
    // snapped to the mesh. The extents are half sizes: the search box is 4 m wide and 8 m high
    // around the target.
    void Send(int agent, Vector3 target)
    {
        const float point[3] = {target.x, target.y, target.z};
        const float extents[3] = {2.0f, 4.0f, 2.0f};
        dtPolyRef ref = 0;
        float snapped[3];
        world->GetQuery().findNearestPoly(point, extents, crowd->getFilter(0), &ref, snapped);
        crowd->requestMoveTarget(agent, ref, snapped);
    }

    std::unique_ptr<engine::NavWorld> world;
    Trips trips;
    dtCrowd* crowd;
    std::vector<int> agents;
    std::vector<Vector3> goals;
};

void NavLikeForLike(benchmark::State& state)
{
    // Log output would add to the engine side's time, so it goes to an empty sink. The inner block
    // ends both crowds before that sink is removed.
    const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    engine::Log::SetEchoToStderr(false);
    {
        EngineCrowd engineSide;
        BareCrowd bareSide;
        double engineTime = 0, bareTime = 0;
        int engineArrivals = 0, bareArrivals = 0;
        // The two sides advance in step, one frame each per iteration, so slow changes in the
        // machine's speed affect both. The benchmark's own time covers the pair; only the counters
        // tell them apart.
        for (auto _ : state) {
            engineTime += bench::SecondsOf([&] { engineArrivals += engineSide.Frame(); });
            bareTime += bench::SecondsOf([&] { bareArrivals += bareSide.Frame(); });
        }
        const double frames = double(state.iterations());
        // Seconds summed over all frames become microseconds per frame: 0.6 s over 1200 frames
        // gives 500.
        state.counters["engine_frame_us"] = engineTime / frames * 1e6;
        state.counters["bare_frame_us"] = bareTime / frames * 1e6;
        // A ratio of totals, not a mean of per-frame ratios, so a single odd frame weighs little.
        // Above 1 the engine side is slower: 0.6 s against 0.4 s gives 1.5.
        state.counters["crowd_ratio"] = engineTime / bareTime;
        // Same work on both sides: agents arrive at about the same rate.
        state.counters["engine_arrivals"] = engineArrivals;
        // The arrival counters are totals for the whole run, comparable because both sides ran the
        // same number of frames.
        state.counters["bare_arrivals"] = bareArrivals;
    }
    engine::Log::RemoveSink(sink);
}
// The fixed count makes each repetition cover the same 1200 / 60 = 20 simulated seconds from
// freshly built crowds, so the repetitions differ in timing and not in the length of the run.
BENCHMARK(NavLikeForLike)->Unit(benchmark::kMillisecond)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
