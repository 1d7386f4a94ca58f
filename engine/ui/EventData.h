#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CameraView.h"

#include <optional>
#include <vector>

namespace engine {

class Component;
class EventSystem;
class SceneObject;

/// One thing under the pointer, as a raycaster found it.
struct RaycastResult
{
    Ref<SceneObject> gameObject;
    Ref<Component> module;  // the raycaster that found it
    float distance = 0.0f;  // along the view ray; 0 on overlays
    int index = 0;          // order within its raycaster's hits
    int depth = 0;          // draw order within its canvas: higher is in front
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    std::optional<CameraView> camera;  // the event camera; none on overlays

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult(); }
};

/// What every event carries: the event system that sends it and whether a handler used it up.
class BaseEventData
{
public:
    explicit BaseEventData(EventSystem* system) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* GetEventSystem() const { return eventSystem; }
    bool IsUsed() const { return used; }
    void Use() { used = true; }
    void Reset() { used = false; }
    /// The event system's selected object.
    SceneObject* GetSelectedObject() const;

private:
    EventSystem* eventSystem = nullptr;
    bool used = false;
};

enum class PointerButton
{
    Left,
    Right,
    Middle
};

/// The state of one pointer (a finger, or the mouse) as the event system tracks it between frames.
class PointerEventData : public BaseEventData
{
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;  // a finger's id, or -1 for the left mouse button
    PointerButton button = PointerButton::Left;
    Vector2 position;  // screen pixels from the bottom-left corner
    Vector2 delta;     // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;  // unscaled time of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag
    bool dragging = false;

    Ref<SceneObject> pointerEnter;  // the object the pointer is over
    Ref<SceneObject> pointerPress;  // the object that took the press (a down or click handler)
    Ref<SceneObject> lastPress;
    Ref<SceneObject> rawPointerPress;       // what was hit at the press, handler or not
    Ref<SceneObject> pointerDrag;           // the object that takes drag events
    std::vector<Ref<SceneObject>> hovered;  // pointerEnter and its ancestors that got an enter
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
    /// The camera of what the pointer is over / was pressed on; none on overlays.
    const CameraView* GetEnterEventCamera() const
    {
        return pointerCurrentRaycast.camera ? &*pointerCurrentRaycast.camera : nullptr;
    }
    const CameraView* GetPressEventCamera() const
    {
        return pointerPressRaycast.camera ? &*pointerPressRaycast.camera : nullptr;
    }
};

}  // namespace engine
