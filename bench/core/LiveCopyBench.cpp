// Copying a live panel row of 30 objects (a button row of images and texts under layout groups), as panels copy
// their first child once per entry: Instantiate with its wake-up, per copy.
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

SceneObject* MakeUI(const std::string& name, SceneObject* parent)
{
    SceneObject* object = SceneObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
}

// A row: background and button, then 7 cells of a frame, an icon, a label and a value (30 objects in all).
SceneObject* MakeRow(SceneObject* list)
{
    SceneObject* row = MakeUI("Row", list);
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 4;
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = row->GetComponent<engine::Image>();
    SceneObject* title = MakeUI("Title", row);
    title->AddComponent<engine::Text>()->text = "Rifle";
    for (int i = 0; i < 7; ++i) {
        SceneObject* cell = MakeUI("Cell" + std::to_string(i), row);
        cell->AddComponent<engine::Image>();
        MakeUI("Icon", cell)->AddComponent<engine::Image>();
        MakeUI("Label", cell)->AddComponent<engine::Text>()->text = "Damage";
        MakeUI("Value", cell)->AddComponent<engine::Text>()->text = std::to_string(i * 10);
    }
    return row;
}

void CopyPanelRow(benchmark::State& state)
{
    engine::Engine game(std::make_unique<engine::ManualFrameClock>());
    SceneObject* canvas = MakeUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    SceneObject* list = MakeUI("List", canvas);
    SceneObject* row = MakeRow(list);
    constexpr int Batch = 100;
    std::vector<SceneObject*> copies;
    copies.reserve(Batch);
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i)
            copies.push_back(engine::Instantiate(row, list->GetTransform()));
        state.PauseTiming();
        for (SceneObject* copy : copies)
            engine::Destroy(copy);
        copies.clear();
        game.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
    state.counters["us_per_copy"] = benchmark::Counter(double(state.iterations() * Batch),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CopyPanelRow)->Unit(benchmark::kMicrosecond);

}  // namespace
