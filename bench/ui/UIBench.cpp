/*
 * Times the UI system in three scenes built entirely in code: a panel whose width changes every
 * iteration, a panel that stays still, and a long recycled list that keeps scrolling. Each
 * benchmark creates its own engine first, builds its scene under a fresh canvas, and runs the UI
 * before the timed loop so that the first layout and mesh build stay out of the figures. The first
 * case drives the UI system directly, while the other two step whole engine frames and so include
 * everything else a frame does.
 */
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// A null parent leaves the object unparented. The RectTransform goes on before the parent is set,
// because the parenting is done through it. Rows, icons and labels are made with size {0, 0} and
// leave their real size to the layout groups above them.
RectTransform* MakeRect(SceneObject* parent, const std::string& name, Vector2 size)
{
    SceneObject* object = SceneObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent->GetTransform(), false);
    rect->SetSizeDelta(size);
    return rect;
}

// The scaler's Handle runs here, before any child exists, so the scenes are built under a canvas
// whose scaler has already been applied once.
SceneObject* MakeCanvas()
{
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->Handle();
    return root;
}

// A panel of 50 rows laid out by layout groups, each row 9 images and a text: 500 graphics. Every iteration
// resizes the panel, so the layout pass moves every rect and every mesh is rebuilt and batched again.
void PanelLayoutAndMeshRebuild(benchmark::State& state)
{
    // Google Benchmark may call this function several times while it looks for an iteration count,
    // so each call makes an engine and a scene of its own. The engine comes first because the
    // objects and the UISystem below are used while it is alive.
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    SceneObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {1000, 1000});
    panel->GetSceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    for (int row = 0; row < 50; ++row) {
        RectTransform* line = MakeRect(panel->GetSceneObject(), "Row", {0, 0});
        line->GetSceneObject()->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 4;
        for (int i = 0; i < 9; ++i)
            MakeRect(line->GetSceneObject(), "Icon", {0, 0})->GetSceneObject()->AddComponent<engine::Image>();
        auto* label = MakeRect(line->GetSceneObject(), "Label", {0, 0})->GetSceneObject()->AddComponent<engine::Text>();
        label->text = "Row " + std::to_string(row);
        label->fontSize = 14;
    }
    // One update before the loop builds the first layout and meshes for all 500 graphics, so the
    // loop measures rebuilding, not creation.
    engine::UISystem& ui = engine::UISystem::Get();
    ui.UpdateCanvases();
    bool wide = false;
    for (auto _ : state) {
        // The flag flips before it is used, so the first iteration sets 1001 against the initial
        // 1000 and each later one differs from the one before. Setting an equal size would give
        // the layout nothing new to do.
        wide = !wide;
        panel->SetSizeDelta({wide ? 1001.0f : 1000.0f, 1000.0f});
        ui.UpdateCanvases();
        // Reading the vertex pointer through DoNotOptimize keeps the compiler from treating the
        // result as unused. The component lookup is part of the timed work.
        benchmark::DoNotOptimize(canvas->GetComponent<engine::Canvas>()->GetDrawList().vertices.data());
    }
}
BENCHMARK(PanelLayoutAndMeshRebuild)->Unit(benchmark::kMicrosecond);

// The same panel in whole engine frames when nothing changes: the per-frame cost of a still panel (root rect and
// scaler checks, the layout pass, change checks, batching).
void PanelStillFrame(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    SceneObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {1000, 1000});
    panel->GetSceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    for (int row = 0; row < 50; ++row) {
        RectTransform* line = MakeRect(panel->GetSceneObject(), "Row", {0, 0});
        // Spacing and the labels' font size keep their defaults here, while the resizing benchmark
        // sets both.
        line->GetSceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
        for (int i = 0; i < 9; ++i)
            MakeRect(line->GetSceneObject(), "Icon", {0, 0})->GetSceneObject()->AddComponent<engine::Image>();
        MakeRect(line->GetSceneObject(), "Label", {0, 0})->GetSceneObject()->AddComponent<engine::Text>()->text =
            "Row " + std::to_string(row);
    }
    // These frames do the first layout and mesh build, so the timed steps see a panel that has
    // already settled.
    engine.RunFrames(2);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(canvas->GetComponent<engine::Canvas>()->GetDrawList().vertices.data());
    }
}
BENCHMARK(PanelStillFrame)->Unit(benchmark::kMicrosecond);

// A whole engine frame of a 175,000-row leaderboard scrolling 37 units a frame: rows leave and enter the view
// every few frames, are refilled by the provider (an avatar, a flag and two texts), laid out and drawn.
void ScrollHugeListFrame(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    SceneObject* canvas = MakeCanvas();
    // The view is 1000 high and a row 100, so about ten rows fit at a time out of the 175,000.
    RectTransform* view = MakeRect(canvas, "ScrollView", {800, 1000});
    auto* scroll = view->GetSceneObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = MakeRect(view->GetSceneObject(), "Content", {800, 0});
    auto* list = view->GetSceneObject()->AddComponent<engine::RecyclingListView>();
    // The provider asks for rows by this template name, so the two strings must stay equal. The
    // builder makes one row's whole tree.
    list->itemTemplates.push_back({"item_Rank", "", [](SceneObject& root) {
                                       root.AddComponent<RectTransform>()->SetSizeDelta({800, 100});
                                       root.AddComponent<engine::Image>();
                                       for (const char* name : {"Avatar", "Flag"}) {
                                           SceneObject* icon = SceneObject::Create(name);
                                           auto* rect = icon->AddComponent<RectTransform>();
                                           rect->SetParent(root.GetTransform(), false);
                                           rect->SetSizeDelta({80, 80});
                                           icon->AddComponent<engine::Image>();
                                       }
                                       for (const char* name : {"Name", "Power"}) {
                                           SceneObject* label = SceneObject::Create(name);
                                           auto* rect = label->AddComponent<RectTransform>();
                                           rect->SetParent(root.GetTransform(), false);
                                           rect->SetSizeDelta({300, 60});
                                           label->AddComponent<engine::Text>()->fontSize = 24;
                                       }
                                   }});
    constexpr int Rows = 175000;
    // The provider answers an index outside 0..174999 with null. Row 0 reads "Player 0" with
    // 1750000, and the last row reads "Player 174999" with 10, so texts differ from row to row and
    // a refilled row really changes.
    list->InitListView(Rows, [](engine::RecyclingListView& owner, int index) -> engine::RecyclingListItem* {
        if (index < 0 || index >= Rows) return nullptr;
        engine::RecyclingListItem* item = owner.NewListViewItem("item_Rank");
        auto* rect = item->GetTransform();
        // Children are found by name and used at once, so "Name" and "Power" must match the names
        // the template gives its labels.
        rect->Find("Name")->GetSceneObject()->GetComponent<engine::Text>()->text = "Player " + std::to_string(index);
        rect->Find("Power")->GetSceneObject()->GetComponent<engine::Text>()->text = std::to_string((Rows - index) * 10);
        return item;
    });
    list->MovePanelToItemIndex(100000);
    engine.RunFrames(2);
    // Read after the two frames, once the jump to row 100,000 has taken effect. From here the
    // benchmark keeps its own running offset and writes it each frame.
    float offset = scroll->content->GetAnchoredPosition().y;
    for (auto _ : state) {
        // With rows of 100 units, steps of 37 reach 37, 74, 111: a row boundary is passed about
        // every 2.7 frames, so frames with and without refills are mixed in the average.
        offset += 37.0f;
        scroll->content->SetAnchoredPosition({0.0f, offset});
        engine.Step(1.0f / 60.0f);
    }
    // Read after the loop, so it adds nothing to the time. It shows how many row views the list
    // created to serve all its rows.
    state.counters["views"] = list->GetCreatedItemCount();
}
BENCHMARK(ScrollHugeListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
