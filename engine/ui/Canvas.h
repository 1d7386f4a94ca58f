#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDrawList.h"

#include <optional>

namespace engine {

class Component;

/// The root of a UI tree: everything below it is laid out in its rect and drawn in its draw list, in hierarchy
/// order (a later sibling draws over an earlier one). A root canvas in a screen-space mode sizes its own rect to
/// the screen divided by the scale factor; in world space its rect is set like any other.
/// A canvas inside another canvas draws as part of it unless overrideSorting is set.
class Canvas : public UIBehaviour
{
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// A component implementing CameraViewSource: the camera of a ScreenSpaceCamera canvas, the event camera of a
    /// WorldSpace one. Without one a ScreenSpaceCamera canvas acts as an overlay.
    Ref<Component> worldCamera;
    float planeDistance = 100.0f;  // world units in front of the camera, ScreenSpaceCamera
    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    Canvas() = default;
    /// The designer fields; a copy batches its own draw list.
    Canvas(const Canvas& other)
        : UIBehaviour(other), renderMode(other.renderMode), worldCamera(other.worldCamera),
          planeDistance(other.planeDistance), sortingOrder(other.sortingOrder), overrideSorting(other.overrideSorting),
          referencePixelsPerUnit(other.referencePixelsPerUnit)
    {}

    float GetScaleFactor() const { return scaleFactor; }
    /// Canvas units per screen pixel, set by a CanvasScaler; ignored for world-space canvases.
    void SetScaleFactor(float value);

    bool IsRootCanvas() const;
    /// The outermost enabled canvas above or at this one.
    Canvas* GetRootCanvas();
    /// The camera this canvas is seen through: none for an overlay.
    std::optional<CameraView> GetCameraView() const;
    /// The pixel size of what the canvas covers: the screen, or the camera's viewport.
    Vector2 GetPixelSize() const;

    /// Sizes and places a root canvas's rect for the current screen and camera. The UI system calls it each frame
    /// and when the screen changes; it does nothing for a nested or world-space canvas.
    void UpdateRootRect();

    /// The draw list built at the last canvas update (root canvases and canvases with overrideSorting).
    const UIDrawList& GetDrawList() const { return drawList; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class CanvasBatcher;

    float scaleFactor = 1.0f;
    UIDrawList drawList;
};

/// The canvas a UI object draws in: the nearest enabled canvas at or above it.
Canvas* FindCanvasOf(const SceneObject& object);

}  // namespace engine
