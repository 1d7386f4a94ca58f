// Cost per running position tween per frame: the engine frame with 10,000 tweens against the same engine frame
// without them, and against a bare loop that eases and writes 10,000 positions.
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<engine::Transform*> MakeObjects(int count)
{
    std::vector<engine::Transform*> transforms;
    transforms.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        transforms.push_back(engine::SceneObject::Create("Coin")->GetTransform());
    return transforms;
}

// `readBack` reads each world position after the frame, as a renderer would; the next write then marks a clean
// transform dirty again, which is the dearer path of the transform.
void RunPositionTweens(benchmark::State& state, bool withTweens, bool readBack)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    const int count = int(state.range(0));
    const std::vector<engine::Transform*> transforms = MakeObjects(count);
    if (withTweens)
        for (int i = 0; i < count; ++i)
            engine::TweenPosition(transforms[std::size_t(i)], {float(i), 10.0f, 0.0f}, 1.0e6f).SetLoops(-1);
    engine.RunFrames(2);
    for (auto _ : state) {
        engine.RunFrames(1);
        if (readBack)
            for (engine::Transform* transform : transforms)
                benchmark::DoNotOptimize(transform->GetPosition());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void EngineFrameWithPositionTweens(benchmark::State& state) { RunPositionTweens(state, true, false); }
void EngineFrameWithoutTweens(benchmark::State& state) { RunPositionTweens(state, false, false); }
void EngineFrameWithPositionTweensReadBack(benchmark::State& state) { RunPositionTweens(state, true, true); }
void EngineFrameWithoutTweensReadBack(benchmark::State& state) { RunPositionTweens(state, false, true); }
BENCHMARK(EngineFrameWithPositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameWithPositionTweensReadBack)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameWithoutTweensReadBack)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: ease and lerp 10,000 positions in plain arrays.
void BareEasedLerp(benchmark::State& state)
{
    struct Item
    {
        engine::Vector3 start, end, current;
        double position = 0.0;
    };
    std::vector<Item> items(std::size_t(state.range(0)));
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].end = {float(i), 10.0f, 0.0f};
    for (auto _ : state) {
        for (Item& item : items) {
            item.position += 1.0 / 60.0;
            const float t = engine::EvaluateEase(engine::Ease::OutQuad, float(item.position / 1.0e6));
            item.current = engine::Vector3::LerpUnclamped(item.start, item.end, t);
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareEasedLerp)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
