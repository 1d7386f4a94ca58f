// 300 animated bodies of 13 bones, each with a base layer (idle and walk, crossing on a float every 30 frames,
// a footstep event per loop) and a masked upper-body layer (aim and shoot, crossing on a bool): the engine frame
// with the animators, against the same frame with the bodies standing still. The difference over 300 is the
// cost per animator per frame.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int BodyCount = 300;
// Drive flips the speed at phase 0 and the aim at half this period, so one body never starts both
// crossings on the same frame.
constexpr int TogglePeriod = 30;

// Parents must come before their children, because Scene looks each parent up by path while
// building the body. The order also carries meaning for the clips: entries 1 to 8 are the spine
// and everything above it, the range the upper-body clips animate.
const char* const Bones[] = {"Hips",
                             "Hips/Spine",
                             "Hips/Spine/Chest",
                             "Hips/Spine/Chest/Neck",
                             "Hips/Spine/Chest/Neck/Head",
                             "Hips/Spine/Chest/ArmL",
                             "Hips/Spine/Chest/ArmL/HandL",
                             "Hips/Spine/Chest/ArmR",
                             "Hips/Spine/Chest/ArmR/HandR",
                             "Hips/LegL",
                             "Hips/LegL/FootL",
                             "Hips/LegR",
                             "Hips/LegR/FootR"};

// Every bone rotates through three keys; the hips also move.
std::string ClipJson(const std::string& name, float length, int bonesFrom, int bonesTo, const char* extra)
{
    // The bone range is half-open. The first and last keys are equal, so the loop closes without a
    // jump: in a clip of length 1, bone 0 goes from 0 to 10 at time 0.5 and back to 0 at time 1.
    std::string tracks;
    for (int i = bonesFrom; i < bonesTo; ++i) {
        if (!tracks.empty()) tracks += ",";
        const std::string angle = std::to_string(10 + i);
        tracks += R"({"path": ")" + std::string(Bones[i]) + R"(", "property": "rotation", "keys": [[0, 0, 0, 0], [)" +
                  std::to_string(length / 2) + ", " + angle + ", 0, 0], [" + std::to_string(length) + ", 0, 0, 0]]}";
    }
    // The leading comma relies on rotation tracks already being there, which holds because a range
    // starting at 0 includes the hips.
    if (bonesFrom == 0)
        tracks += R"(, {"path": "Hips", "property": "position", "keys": [[0, 0, 1, 0], [)" + std::to_string(length) +
                  ", 0, 1.1, 0]]}";
    // The extra text lands right after the track list, so it must be empty or begin with a comma.
    return R"({"name": ")" + name + R"(", "loop": true, "length": )" + std::to_string(length) + R"(, "tracks": [)" +
           tracks + "]" + extra + "}";
}

// Drive sets MoveSpeed to 0 or 1 only, so it lies clearly on one side of the 0.1 threshold. The
// mask starts at the spine, matching the bones the Aim and Shoot clips cover.
std::string ControllerJson()
{
    return R"({
      "parameters": [{"name": "MoveSpeed", "type": "float"}, {"name": "Aim", "type": "bool"}],
      "clips": [)" +
           ClipJson("Idle", 2.0f, 0, 13, "") + "," +
           ClipJson("Walk", 1.0f, 0, 13, R"(, "events": [{"time": 0.5, "function": "Footstep"}])") + "," +
           ClipJson("Aim", 1.0f, 1, 9, "") + "," + ClipJson("Shoot", 0.5f, 1, 9, "") + R"(],
      "layers": [
        {"name": "Base", "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Walk", "when": ["MoveSpeed > 0.1"], "duration": 0.2}]},
            {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Idle", "when": ["MoveSpeed < 0.1"], "duration": 0.2}]}]},
        {"name": "Upper", "weight": 0.8, "mask": ["Hips/Spine"], "states": [
            {"name": "Aim", "clip": "Aim", "transitions": [{"to": "Shoot", "when": ["Aim"], "duration": 0.1}]},
            {"name": "Shoot", "clip": "Shoot", "transitions": [{"to": "Aim", "when": ["!Aim"], "duration": 0.1}]}]}]
    })";
}

// Needs a live engine before it is built, since the constructor creates scene objects. Without
// animation the list stays empty and Drive only counts frames.
struct Scene
{
    std::vector<engine::Animator*> animators;
    int frame = 0;

    explicit Scene(bool animated)
    {
        const auto controller = engine::AnimatorAssets::ParseController(ControllerJson(), "bench.controller.json", {});
        for (int body = 0; body < BodyCount; ++body) {
            engine::SceneObject* root = engine::SceneObject::Create("Body");
            for (const char* path : Bones) {
                const std::string full(path);
                const std::size_t slash = full.rfind('/');
                engine::Transform* parent = slash == std::string::npos
                                                ? root->GetTransform()
                                                : root->GetTransform()->Find(full.substr(0, slash));
                // For "Hips/Spine/Chest" the parent is "Hips/Spine" and the name "Chest". For
                // "Hips" no slash is found, and adding 1 to npos wraps to 0, so the whole string
                // becomes the name.
                engine::SceneObject::Create(full.substr(slash + 1))->GetTransform()->SetParent(parent, false);
            }
            // Still bodies keep their full set of bones, so the baseline carries the same
            // hierarchy.
            if (!animated) continue;
            auto* animator = root->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(controller);
            animators.push_back(animator);
        }
    }

    // Bodies change their minds on different frames, so some are always crossing.
    void Drive()
    {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // The index shifts each body's phase: on frame 1, body 29 flips its speed and body 14
            // its aim. With 300 animators that is ten flips of each kind every frame, so the load
            // stays level.
            const int phase = (frame + int(i)) % TogglePeriod;
            if (phase == 0) animators[i]->SetFloat("MoveSpeed", animators[i]->GetFloat("MoveSpeed") > 0 ? 0.0f : 1.0f);
            if (phase == TogglePeriod / 2) animators[i]->SetBool("Aim", !animators[i]->GetBool("Aim"));
        }
    }
};

// The engine is declared before the scene, so it is there when objects are created and outlives
// the scene's pointers. The two frames before the loop are not timed, but Drive is, so its
// parameter changes are part of the animated cost.
void Frame(benchmark::State& state, bool animated)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    Scene scene(animated);
    engine.RunFrames(2);
    for (auto _ : state) {
        scene.Drive();
        engine.RunFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * BodyCount);
}

void AnimatedFrame(benchmark::State& state) { Frame(state, true); }
BENCHMARK(AnimatedFrame)->Unit(benchmark::kMicrosecond);

// Goes through the same function as AnimatedFrame, so the two timings can be subtracted directly.
void StillFrame(benchmark::State& state) { Frame(state, false); }
BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
