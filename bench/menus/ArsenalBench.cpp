// Opening the arsenal in the menu scene with the game's gun table (40 guns): the first opening builds every card
// and stat row from the templates; a later opening rebinds the cards to the guns.
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/UIWeaponPanel.h"

#include <benchmark/benchmark.h>

namespace {

class Menu
{
public:
    Menu()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        engine.Step(1.0f / 60.0f);
        engine.GetSceneManager().LoadScene("界面");
        engine.Step(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
    }
    engine::Engine engine;
};

// A fresh panel from its template and its first frame (the cards are built in its start step).
void FirstOpening(benchmark::State& state)
{
    Menu menu;
    engine::Transform* stack = game::UIManager::Instance()->CanvasTransform();
    for (auto _ : state) {
        engine::SceneObject* panel = engine::Instantiate("Prefabs/UI/Panel/UIWeaponPanel", stack);
        panel->GetComponent<game::UIWeaponPanel>()->OnEnter();
        menu.engine.Step(1.0f / 60.0f);
        state.PauseTiming();
        engine::Destroy(panel);
        menu.engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}

// The panel kept by the stack, opened again.
void Reopening(benchmark::State& state)
{
    Menu menu;
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIWeaponPanel);
    menu.engine.Step(1.0f / 60.0f);
    auto* panel =
        dynamic_cast<game::UIWeaponPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIWeaponPanel));
    for (auto _ : state)
        panel->OnEnter();
}

}  // namespace

BENCHMARK(FirstOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(Reopening)->Unit(benchmark::kMillisecond);
