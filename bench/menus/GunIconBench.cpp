// Making one gun icon: a frame in which the preview's camera draws the gun into its 512 x 256 render texture, then
// the read-back into a texture and a sprite, and the PNG written to the icon cache. The null backend rasterises on
// the CPU; the GL backend draws with the window's context (Mesa's software GL under a virtual display).
#include "bench/HiddenGlWindow.h"
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataPaths.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWindow.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/Weapon3DItem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void RenderIcons(benchmark::State& state, engine::Engine& engine)
{
    engine::DataPaths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "steelhorde-bench-icons");
    content::RegisterContent();
    game::MediumManager* medium = game::MediumManager::Instance();
    engine.Step(1.0f / 60.0f);
    game::Weapon3DItem* preview = game::Weapon3DItem::Create("Rifle1", nullptr);
    if (!preview) {
        state.SkipWithError("no preview template for Rifle1");
        return;
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        const auto before = medium->GetGunSprite("Rifle1");
        preview->SaveCamereRenderTexture("Rifle1", true);
        for (int frame = 0; frame < 3 && medium->GetGunSprite("Rifle1") == before; ++frame)
            engine.Step(1.0f / 60.0f);
    }
}

void BM_GunIconNullRenderer(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    RenderIcons(state, engine);
}
BENCHMARK(BM_GunIconNullRenderer)->Unit(benchmark::kMillisecond);

void BM_GunIconGlRenderer(benchmark::State& state)
{
    engine::RenderWindow window;
    if (!bench::OpenHiddenGlWindow(state, window)) return;
    {
        engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
        window.Attach(engine);
        engine::QualitySettings::SetVSyncCount(0);
        RenderIcons(state, engine);
        engine.Shutdown();
    }
    window.Close();
}
BENCHMARK(BM_GunIconGlRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
