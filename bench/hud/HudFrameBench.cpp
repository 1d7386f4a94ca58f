/*
 * Times a single engine step while the screen holds a steady load of HUD work. The scene is built
 * once and run for two simulated seconds, so that rows and numbers of many ages are present before
 * measuring starts. After that, each iteration refills whatever has expired and moves the bodies
 * with the clock paused, then resumes it for the step alone. The refill has to come before the
 * step, or the load would thin out as rows and numbers end.
 */
#include "content/ContentRegistry.h"
#include "content/battle/BattleGround.h"
#include "content/ui/Layout.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/combat/HealthManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/hud/BattleHUD.h"
#include "game/hud/damagetext/ShootTextProController.h"
#include "game/hud/minimap/MiniMapManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

constexpr int Numbers = 30;
constexpr int FeedRows = 10;
constexpr int Markers = 20;
constexpr int NumberBodies = 3;

// A busy battle screen without the battle: the real HUD layout under the UI canvas, 20 bodies on the mini-map
// walking round the player, 10 rows in the kill feed and 30 damage numbers in flight, each kept topped up.
// Every frame moves the markers and the numbers, slides and fades the rows and rebuilds their meshes.
void BusyHudFrame(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    content::RegisterContent();
    content::BuildUICanvas();
    SceneObject* player = SceneObject::Create("Rig");
    player->SetTag("Player");
    SceneObject* view = SceneObject::Create("Camera");
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>();
    SceneObject* hudObject = engine::Instantiate(content::BattleHUDPath, nullptr);
    engine.RunFrames(2);
    auto* hud = hudObject->GetComponent<game::BattleHUD>();
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < Markers; ++i) {
        SceneObject* body = SceneObject::Create("Body");
        body->AddComponent<game::HealthManager>();
        // Lays the bodies out in rows of five, 4 m apart across and 5 m apart in depth: body 7
        // gets x = 2 * 4 - 8 = 0 and z = 1 * 5 + 3 = 8.
        body->GetTransform()->SetPosition({float(i % 5) * 4.0f - 8.0f, 0.0f, float(i / 5) * 5.0f + 3.0f});
        game::MiniMapManager::Mark(body->GetTransform(), i % 2 == 0);
        walkers.push_back(body);
    }
    std::vector<game::ShootTextProController*> shooters;
    for (int i = 0; i < NumberBodies; ++i) {
        SceneObject* body = SceneObject::Create("Shot");
        body->GetTransform()->SetPosition({float(i) * 2.0f - 2.0f, 1.0f, 8.0f});
        auto* numbers = body->AddComponent<game::ShootTextProController>();
        numbers->verticalMoveSpeed = 1.2f;
        numbers->horizontalMoveSpeed = 1.5f;
        numbers->textAnimationType = game::TextAnimationType::Burst;
        numbers->textMoveType = game::TextMoveType::RightParabola;
        numbers->SetDelayMoveTime(0.0f);
        shooters.push_back(numbers);
    }
    engine.RunFrames(2);
    // Both loops end only because each call raises the count they test. One child of the kill-feed
    // parent is left out of the row count. Numbers in either group count towards a shooter's share
    // of 30 / 3 = 10, so waiting ones are not requested twice.
    const auto topUp = [&] {
        while (hud->_killSettleParent->GetChildCount() - 1 < FeedRows)
            hud->AddKillItem("Player", "Zed", false, true);
        for (game::ShootTextProController* numbers : shooters)
            while (int(numbers->handleShootTextGroup.size() + numbers->waitShootTextGroup.size()) <
                   Numbers / NumberBodies)
                numbers->CreatShootText("-57", numbers->GetTransform(), engine::Color::White(), 0.8f);
    };
    for (int warm = 0; warm < 120; ++warm) {
        topUp();
        engine.Step(1.0f / 60.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        ++frame;
        for (SceneObject* body : walkers)
            body->GetTransform()->SetPosition(body->GetTransform()->GetPosition() + engine::Vector3{0.01f, 0.0f, 0.0f});
        // Turns the player one degree per iteration; the remainder keeps the angle within 0 to
        // 359, so frame 361 gives 1.
        player->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, float(frame % 360), 0.0f));
        state.ResumeTiming();
        engine.Step(1.0f / 60.0f);
    }
    // Reports the target load, not a count taken from the running scene.
    state.counters["numbers"] = double(Numbers);
}
BENCHMARK(BusyHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
