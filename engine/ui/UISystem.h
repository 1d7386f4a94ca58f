#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class PointerSource;
class UIBehaviour;
struct UIDrawList;

/// The UI's per-engine state: the screen size, the enabled canvases, the pointer source, the current event system.
/// Each frame it lays out and rebuilds the canvases before rendering; the renderer reads GetDrawLists() then.
class UISystem final : public Subsystem
{
public:
    /// The current engine's UI system (made on first use).
    static UISystem& Get();

    /// Pixels of the screen (or window) overlay canvases fill; 1920x1080 until the app or the renderer says.
    Vector2 GetScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 pixels);

    /// Where pointer positions and presses come from. None: the event system sees no pointer.
    void SetPointerSource(std::shared_ptr<PointerSource> source) { pointerSource = std::move(source); }
    PointerSource* GetPointerSource() const { return pointerSource.get(); }

    /// Canvases that are enabled on active objects, in the order they were enabled.
    std::vector<Canvas*> GetCanvases() const;
    /// Root canvases and canvases with their own sorting, in draw order: camera and world canvases by sorting
    /// order first, then overlays by sorting order (a later list draws over an earlier one).
    std::vector<Canvas*> GetDrawOrder() const;

    /// Runs pending layout, rebuilds changed graphics and fills every canvas's draw list. Runs in the frame's
    /// render step; the renderer may call it first, since a second call in one frame does nothing.
    void UpdateCanvases();
    /// The draw lists of GetDrawOrder(), brought up to date.
    std::vector<const UIDrawList*> GetDrawLists();

    EventSystem* GetEventSystem() const;

    /// Keys an input field reacts to besides typed text.
    enum class EditKey
    {
        Backspace,
        Return,
        Escape
    };
    /// Typed text (UTF-8) and editing keys for the focused input field; engine/input feeds them from the
    /// platform's text events. What no field takes this frame is dropped.
    void QueueTextInput(std::string_view utf8) { pendingText += utf8; }
    void QueueEditKey(EditKey key) { pendingKeys.push_back(key); }
    std::string TakeTextInput() { return std::exchange(pendingText, {}); }
    std::vector<EditKey> TakeEditKeys() { return std::exchange(pendingKeys, {}); }

    // Called by the components themselves.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void RegisterEventSystem(EventSystem& system);
    void TrackCrossFade(Graphic& graphic);
    void RegisterRaycaster(GraphicRaycaster& raycaster);
    void UnregisterRaycaster(GraphicRaycaster& raycaster);
    /// Enabled raycasters, in the order they were enabled.
    std::vector<GraphicRaycaster*> GetRaycasters() const;
    /// Enabled layout groups and fitters (kept by LayoutRebuilder).
    std::vector<Ref<UIBehaviour>>& GetLayoutControllers() { return layoutControllers; }
    void UnregisterEventSystem(EventSystem& system);

    void OnFrameStart() override;
    void OnAfterUpdate() override;
    void OnRender() override;

private:
    Vector2 screenSize{1920.0f, 1080.0f};
    std::shared_ptr<PointerSource> pointerSource;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<EventSystem>> eventSystems;
    std::vector<Ref<Graphic>> fading;
    std::vector<Ref<GraphicRaycaster>> raycasters;
    std::vector<Ref<UIBehaviour>> layoutControllers;
    std::string pendingText;
    std::vector<EditKey> pendingKeys;
    std::uint64_t updatedFrame = ~std::uint64_t(0);
};

}  // namespace engine
