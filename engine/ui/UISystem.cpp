/*
 * Holds Refs to the UI's components and drives them through a frame: root rects are refreshed at
 * its start, cross-fades advance after the update, and layout followed by batching runs at render.
 * Components add themselves to the lists and take themselves off. An entry can turn up empty when
 * its object is gone, so readers go through Live or test each one. GetDrawLists brings the
 * canvases up to date before it hands out pointers to their draw lists.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {
namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item)
{
    // Registering an item twice leaves it in its first place, so it is not visited twice in a
    // pass.
    for (const Ref<T>& each : list)
        if (each.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item)
{
    // Empty Refs are swept out together with the item.
    std::erase_if(list, [&](const Ref<T>& each) { return each.Get() == &item || !each; });
}

// Gives the caller its own list of plain pointers, so a component that registers or unregisters
// during the caller's loop does not change the list being walked.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list)
{
    std::vector<T*> live;
    live.reserve(list.size());
    for (const Ref<T>& each : list)
        if (T* item = each.Get()) live.push_back(item);
    return live;
}
}  // namespace

UISystem& UISystem::Get() { return Engine::Current().GetSubsystem<UISystem>(); }

void UISystem::SetScreenSize(Vector2 pixels)
{
    // A zero or negative size, as in 0 by 600, is ignored and the last usable size stays.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f || (pixels.x == screenSize.x && pixels.y == screenSize.y)) return;
    screenSize = pixels;
    for (Canvas* canvas : GetCanvases()) {
        // The scaler goes first, so the root rect is worked out after it has reacted to the new
        // size.
        if (CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            scaler->Handle();
        canvas->UpdateRootRect();
    }
}

std::vector<Canvas*> UISystem::GetCanvases() const { return Live(canvases); }

std::vector<Canvas*> UISystem::GetDrawOrder() const
{
    // Each canvas's overlay flag is found once: the comparison would walk up its hierarchy at every step.
    struct Keyed
    {
        Canvas* canvas;
        bool overlay;
    };
    std::vector<Keyed> keyed;
    // A nested canvas without its own sorting is left out, so UpdateCanvases does not build it
    // separately.
    for (Canvas* canvas : GetCanvases())
        if (canvas->IsRootCanvas() || canvas->overrideSorting)
            keyed.push_back({canvas, canvas->GetRootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // True only when b is the overlay, which puts a world canvas of order 10 before an overlay
        // of order -5. Equal orders keep their registration order, because the sort is stable.
        if (a.overlay != b.overlay) return b.overlay;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<Canvas*> order;
    order.reserve(keyed.size());
    for (const Keyed& each : keyed)
        order.push_back(each.canvas);
    return order;
}

void UISystem::UpdateCanvases()
{
    Engine& engine = Engine::Current();
    const std::uint64_t frame = engine.GetTime().frameCount;
    // Only the render phase is limited to one pass per frame. A call from another phase does the
    // work every time and leaves updatedFrame alone, so the render step still makes its own pass.
    if (engine.GetPhase() == FramePhase::Render) {
        if (updatedFrame == frame) return;
        updatedFrame = frame;
    }
    // Layout comes before batching, so the batches are built from rects that are already settled.
    LayoutRebuilder::RebuildPending();
    for (Canvas* canvas : GetDrawOrder())
        CanvasBatcher::Build(*canvas);
}

std::vector<const UIDrawList*> UISystem::GetDrawLists()
{
    UpdateCanvases();
    std::vector<const UIDrawList*> lists;
    for (Canvas* canvas : GetDrawOrder())
        lists.push_back(&canvas->GetDrawList());
    return lists;
}

EventSystem* UISystem::GetEventSystem() const
{
    // The first registered system that is active and enabled wins; later ones serve as stand-bys.
    for (const Ref<EventSystem>& each : eventSystems)
        if (EventSystem* system = each.Get(); system && system->IsActiveAndEnabled()) return system;
    return nullptr;
}

void UISystem::RegisterCanvas(Canvas& canvas) { AddOnce(canvases, canvas); }

void UISystem::UnregisterCanvas(Canvas& canvas) { Remove(canvases, canvas); }

void UISystem::RegisterEventSystem(EventSystem& system) { AddOnce(eventSystems, system); }

void UISystem::UnregisterEventSystem(EventSystem& system) { Remove(eventSystems, system); }

void UISystem::TrackCrossFade(Graphic& graphic) { AddOnce(fading, graphic); }

void UISystem::RegisterRaycaster(GraphicRaycaster& raycaster) { AddOnce(raycasters, raycaster); }

void UISystem::UnregisterRaycaster(GraphicRaycaster& raycaster) { Remove(raycasters, raycaster); }

std::vector<GraphicRaycaster*> UISystem::GetRaycasters() const { return Live(raycasters); }

void UISystem::OnFrameStart()
{
    for (Canvas* canvas : GetCanvases())
        canvas->UpdateRootRect();
}

void UISystem::OnAfterUpdate()
{
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    for (Graphic* graphic : Live(fading))
        graphic->UpdateCrossFade(scaled, unscaled);
    // Finished and vanished graphics leave only after the whole pass, so a fade's last step is
    // applied before it is dropped.
    std::erase_if(fading, [](const Ref<Graphic>& each) { return !each || !each->IsCrossFading(); });
}

void UISystem::OnRender()
{
    UpdateCanvases();
    // Typing that no focused field took this frame must not reach the next field to open.
    pendingText.clear();
    pendingKeys.clear();
}

}  // namespace engine
