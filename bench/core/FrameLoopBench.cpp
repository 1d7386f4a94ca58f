// Cost of the frame loop per object Update and per resumed routine, against a bare loop of virtual calls.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Fills an engine with many tiny objects or many waiting coroutines, steps it one frame per
// iteration and reports the throughput per item. The plain loop over heap-allocated objects with a
// virtual method is the floor to compare with. Both engine cases use a manual clock and run two
// frames before timing, which keeps start-up work out of the result.
class Ticker : public engine::Behaviour
{
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Waiter : public engine::Behaviour
{
public:
    engine::Routine Loop()
    {
        // The loop has no exit, so the co_await is what returns control to the engine on each
        // pass.
        for (;;)
            co_await engine::WaitForSeconds(0.0f);
    }
};

struct Bare
{
    virtual ~Bare() = default;
    virtual void Update() { ++ticks; }
    int ticks = 0;
};

void UpdatePerObject(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::SceneObject::Create("T")->AddComponent<Ticker>();
    engine.RunFrames(2);
    for (auto _ : state)
        engine.RunFrames(1);
    // One frame counts as `count` items, so 100 iterations with 10000 objects are a million
    // updates.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(UpdatePerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BareVirtualCallPerObject(benchmark::State& state)
{
    std::vector<std::unique_ptr<Bare>> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(std::make_unique<Bare>());
    for (auto _ : state)
        for (auto& item : items)
            item->Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareVirtualCallPerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ResumedRoutine(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    const int count = int(state.range(0));
    auto* waiter = engine::SceneObject::Create("W")->AddComponent<Waiter>();
    // One component holds all the routines, so the number of objects does not weigh on this
    // result.
    for (int i = 0; i < count; ++i)
        waiter->StartRoutine(waiter->Loop());
    engine.RunFrames(2);
    for (auto _ : state)
        engine.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ResumedRoutine)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
