// 300 bodies, each with a 40-node tree of the kind the game's bodies run (guards with lower-priority aborts,
// variable checks, distance checks, a cooldown, a parallel, waits), ticking every frame in the engine's loop;
// every body is hit once a second so that event aborts happen. Against the same engine frame with the bodies and
// no trees: the difference divided by 300 is the cost of one tree tick.
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/TreeAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::ai::BehaviorTree;

constexpr int BodyCount = 300;
// Frame spreads its hits over 60 frames and counts on them making one second, so this step and
// that 60 must change together.
constexpr float FrameDelta = 1.0f / 60.0f;

// The selector's children stand in order of priority. Health starts at 100 and no node lowers it,
// so the Dead and Flee guards cost their checks but do not pass. A Hit event sets Alert, which is
// what the Chase branch tests first.
constexpr const char* BodyTree = R"({"name": "BenchBody",
  "variables": [
    {"name": "Health", "type": "Float", "value": 100}, {"name": "Fleeing", "type": "Bool"},
    {"name": "Alert", "type": "Bool"}, {"name": "Attacks", "type": "Int"}, {"name": "Ammo", "type": "Int", "value": 30},
    {"name": "Target", "type": "SceneObject"}, {"name": "HitOrigin", "type": "SceneObject"}],
  "root": {"type": "Repeater", "fields": {"repeatForever": true}, "children": [
    {"type": "Selector", "children": [
      {"type": "Sequence", "name": "Dead", "abort": "LowerPriority", "children": [
        {"type": "CompareVariable", "fields": {"variable": {"var": "Health"}, "operation": "LessOrEqual", "value": 0}},
        {"type": "SetVariable", "fields": {"variable": {"var": "Alert"}, "value": false}},
        {"type": "Wait", "fields": {"waitTime": 1000}}]},
      {"type": "Sequence", "name": "Flee", "abort": "LowerPriority", "children": [
        {"type": "CompareVariable", "fields": {"variable": {"var": "Health"}, "operation": "Less", "value": 20}},
        {"type": "Inverter", "children": [
          {"type": "CompareVariable", "fields": {"variable": {"var": "Fleeing"}, "value": true}}]},
        {"type": "SetVariable", "fields": {"variable": {"var": "Fleeing"}, "value": true}},
        {"type": "Wait", "fields": {"waitTime": 5}}]},
      {"type": "Sequence", "name": "Hit", "abort": "LowerPriority", "children": [
        {"type": "HasReceivedEvent", "fields": {"eventName": "Hit", "storedValue1": {"var": "HitOrigin"}}},
        {"type": "SetVariable", "fields": {"variable": {"var": "Alert"}, "value": true}},
        {"type": "Wait", "fields": {"waitTime": 0.25}}]},
      {"type": "Sequence", "name": "Attack", "abort": "LowerPriority", "children": [
        {"type": "WithinDistance", "fields": {"targetObject": {"var": "Target"}, "magnitude": 3}},
        {"type": "Cooldown", "fields": {"duration": 1}, "children": [
          {"type": "Sequence", "children": [
            {"type": "SetVariable", "fields": {"variable": {"var": "Attacks"}, "value": 1}},
            {"type": "Wait", "fields": {"waitTime": 0.2}}]}]}]},
      {"type": "Sequence", "name": "Chase", "abort": "LowerPriority", "children": [
        {"type": "CompareVariable", "fields": {"variable": {"var": "Alert"}, "value": true}},
        {"type": "WithinDistance", "fields": {"targetObject": {"var": "Target"}, "magnitude": 40}},
        {"type": "Parallel", "children": [
          {"type": "Wait", "fields": {"waitTime": 2}},
          {"type": "Repeater", "fields": {"repeatForever": true}, "children": [
            {"type": "Sequence", "children": [
              {"type": "CompareVariable", "fields": {"variable": {"var": "Ammo"}, "operation": "Greater",
                "value": 0}},
              {"type": "SetVariable", "fields": {"variable": {"var": "Ammo"}, "value": 30}}]}]}]},
        {"type": "SetVariable", "fields": {"variable": {"var": "Alert"}, "value": false}}]},
      {"type": "Sequence", "name": "Patrol", "children": [
        {"type": "RandomSelector", "children": [
          {"type": "Wait", "fields": {"waitTime": 0.5}},
          {"type": "Wait", "fields": {"waitTime": 1}},
          {"type": "Sequence", "children": [
            {"type": "SetVariable", "fields": {"variable": {"var": "Ammo"}, "value": 30}},
            {"type": "Wait", "fields": {"waitTime": 0.75}}]}]},
        {"type": "Wait", "fields": {"randomWait": true, "randomWaitMin": 0.2, "randomWaitMax": 0.6}}]}]}]}})";

// Counts the node itself plus all its descendants: a leaf gives 1 and BodyTree gives 40.
int CountNodes(const engine::ai::TreeNodeDef& node)
{
    int count = 1;
    for (const auto& child : node.children)
        count += CountNodes(child);
    return count;
}

// The engine is the first member, so it exists before the constructor body creates objects and is
// destroyed after the other members. The tree pointers are plain references for sending events and
// reading state. Without trees the list stays empty and Frame does nothing but step the engine,
// which keeps the two benchmarks alike.
struct Arena
{
    explicit Arena(bool withTrees) : engine(std::make_unique<engine::ManualFrameClock>())
    {
        engine::Log::SetEchoToStderr(false);
        SceneObject* player = SceneObject::Create("Player");
        player->GetTransform()->SetPosition(Vector3(0, 0, 0));
        // Parsed once and shared by all bodies, so parsing stays out of the timed loop.
        const auto asset = engine::ai::TreeAsset::Parse("Bench/BenchBody", BodyTree);
        for (int i = 0; i < BodyCount; ++i) {
            SceneObject* body = SceneObject::Create("Body");
            // A ring of radius 2 to 20: some bodies are within attack reach, the rest chase.
            const float radius = 2.0f + float(i % 10) * 2.0f;
            // The sideways offset matters for reach: body 0 sits 2 from the player and body 30
            // about 2.8, inside the attack distance of 3, but body 10 sits at (2, 0, 3), about 3.6
            // away. The farthest possible spot, (20, 0, 6), is about 20.9 away, so the chase check
            // of 40 holds for every body.
            body->GetTransform()->SetPosition(Vector3(radius, 0, float(i % 7)));
            if (!withTrees) continue;
            auto* tree = body->AddComponent<BehaviorTree>();
            tree->SetAsset(asset);
            tree->SetVariableValue("Target", player);
            trees.push_back(tree);
        }
        // Two frames run before timing starts, which keeps first-frame work out of the result.
        engine.RunFrames(2, FrameDelta);
    }

    // With 300 trees, frame 0 hits bodies 0, 60, 120, 180 and 240, and frame 1 hits the ones after
    // them. That makes five events a frame, an even load with no spike once a second.
    void Frame()
    {
        // Each body is hit once a second, spread over the frames.
        for (std::size_t i = frame % 60; i < trees.size(); i += 60)
            trees[i]->SendEvent("Hit");
        ++frame;
        engine.RunFrames(1, FrameDelta);
    }

    engine::Engine engine;
    std::vector<BehaviorTree*> trees;
    std::size_t frame = 0;
};

void BM_FrameWithTrees(benchmark::State& state)
{
    Arena arena(true);
    for (auto _ : state)
        arena.Frame();
    state.SetItemsProcessed(state.iterations() * BodyCount);
    // Taking the first tree requires a non-empty list, so this belongs only in the benchmark that
    // builds trees.
    state.counters["nodes"] = double(CountNodes(arena.trees.front()->GetAsset()->GetRoot()));
    int running = 0;
    for (BehaviorTree* tree : arena.trees)
        running += tree->IsRunning() ? 1 : 0;
    // The root repeats forever, so this should read 300; a lower number means some trees stopped
    // and the timing covers less work.
    state.counters["running"] = running;
    // The inverted rate gives frame time divided by 300: a frame of 600 microseconds reads as 2
    // microseconds per body. It still includes the engine's own share, which BM_FrameWithoutTrees
    // measures.
    state.counters["per_tree"] = benchmark::Counter(double(BodyCount), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTrees)->Unit(benchmark::kMicrosecond);

// The baseline keeps the same bodies, positions and frame step, so only the trees differ.
void BM_FrameWithoutTrees(benchmark::State& state)
{
    Arena arena(false);
    for (auto _ : state)
        arena.Frame();
    state.SetItemsProcessed(state.iterations() * BodyCount);
}
BENCHMARK(BM_FrameWithoutTrees)->Unit(benchmark::kMicrosecond);

}  // namespace
