#pragma once
#include "engine/ui/CameraView.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

/// Finds the graphics of its canvas under a pointer, front to back. Put it on the canvas's object; without one a
/// canvas takes no pointer events.
class GraphicRaycaster : public UIBehaviour
{
public:
    bool ignoreReversedGraphics = true;  // graphics turned away from the camera are not hit

    /// Appends the hits at eventData.position, front first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// The camera pointer rays come from; none for overlays.
    std::optional<CameraView> GetEventCamera() const;
    /// Overlays sort among themselves by sorting order and above every camera-drawn canvas.
    int GetSortOrderPriority() const;
    int GetRenderOrderPriority() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Graphic*> graphics;  // reused between raycasts
    std::vector<Graphic*> hits;
};

}  // namespace engine
