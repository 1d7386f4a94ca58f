#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class SceneObject;

/// Turns pointer input into UI events and keeps the selected object. Each frame (in its Update) it reads the UI
/// system's pointer source, raycasts every pointer against the canvases' raycasters and sends, per pointer:
/// press: exit/enter as needed, down, initialize-potential-drag; move: exit and enter along the hierarchy;
/// drag: begin-drag once past pixelDragThreshold, then drag (a press taken by another object gets its up then and
/// loses its click); release: up, click (same object, no drag taken elsewhere), drop on the object under the
/// pointer, end-drag, and for a finger exit. Only the first enabled event system works.
class EventSystem : public UIBehaviour
{
public:
    int pixelDragThreshold = 10;  // pixels a press must travel before it becomes a drag

    EventSystem() = default;
    EventSystem(const EventSystem& other) : UIBehaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

    /// The working event system of the current engine; none when there is none.
    static EventSystem* GetCurrent();

    SceneObject* GetCurrentSelectedGameObject() const { return selected.Get(); }
    /// Sends deselect to the old object and select to the new one. Calling it from a select or deselect handler
    /// is refused with an error line.
    void SetSelectedGameObject(SceneObject* object);
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

    /// Every hit at eventData.position over all raycasters, front first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// The tracked state of a pointer; none once a finger has lifted.
    const PointerEventData* GetPointerEventData(int pointerId) const;
    /// Reads the pointers and sends this frame's events; Update calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& GetOrCreatePointer(int pointerId, bool& created);
    void RemovePointer(int pointerId);
    void ReleaseVanishedPointers(std::span<const PointerSample> samples);
    void ProcessPress(PointerEventData& pointer, bool pressed, bool released, bool isTouch);
    void ProcessPressDown(PointerEventData& pointer, SceneObject* currentOver);
    void ProcessRelease(PointerEventData& pointer, SceneObject* currentOver, bool isTouch);
    void ProcessMove(PointerEventData& pointer);
    void ProcessDrag(PointerEventData& pointer);
    void HandlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnter);
    void DeselectIfSelectionChanged(SceneObject* currentOver);
    static void SetPointerPress(PointerEventData& pointer, SceneObject* object);

    std::vector<std::unique_ptr<PointerEventData>> pointers;
    std::vector<RaycastResult> raycastResults;  // reused each raycast
    Ref<SceneObject> selected;
    bool selecting = false;
};

}  // namespace engine
