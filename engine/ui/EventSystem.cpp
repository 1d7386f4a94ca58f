/*
 * Compares each pointer's new sample with the state kept for it and turns the difference into
 * handler calls. Process first updates the selected object, then releases pointers that are no
 * longer reported, then takes each sample through raycast, press and release, hover, drag and
 * scroll. The steps share one PointerEventData per pointer id: the press step fixes which objects
 * own the press and the drag, the drag step may cancel the click, and the release step reads both
 * and clears them. Their order matters, because later steps rely on the raycast result and the
 * fields that earlier ones wrote.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float DoubleClickSeconds = 0.3f;

SceneObject* ParentOf(const SceneObject* object)
{
    if (!object) return nullptr;
    Transform* parent = object->GetTransform()->GetParent();
    return parent ? parent->GetSceneObject() : nullptr;
}

// Walks up from `a` and returns the first object that is also `b` or one of its ancestors, so the
// result is the nearest shared one. If one object is an ancestor of the other, that ancestor
// itself is returned; a null argument or separate trees give null.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b)
{
    for (SceneObject* x = a; x; x = ParentOf(x))
        for (SceneObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

// Front first, across raycasters: camera depth, overlay order, then sorting order, depth and distance.
bool RaycastInFront(const RaycastResult& a, const RaycastResult& b)
{
    const auto* moduleA = dynamic_cast<const GraphicRaycaster*>(a.module.Get());
    const auto* moduleB = dynamic_cast<const GraphicRaycaster*>(b.module.Get());
    // Camera depth and the raycasters' priorities are compared only between two different graphic
    // raycasters; hits of the same one go straight to the sorting values.
    if (moduleA != moduleB && moduleA && moduleB) {
        if (a.camera && b.camera && a.camera->depth != b.camera->depth) return a.camera->depth > b.camera->depth;
        if (moduleA->GetSortOrderPriority() != moduleB->GetSortOrderPriority())
            return moduleA->GetSortOrderPriority() > moduleB->GetSortOrderPriority();
        if (moduleA->GetRenderOrderPriority() != moduleB->GetRenderOrderPriority())
            return moduleA->GetRenderOrderPriority() > moduleB->GetRenderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is a draw order within one canvas, so it says nothing between hits of different
    // raycasters; those fall through to distance.
    if (moduleA == moduleB && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
}  // namespace

EventSystem* EventSystem::GetCurrent() { return UISystem::Get().GetEventSystem(); }

void EventSystem::SetSelectedGameObject(SceneObject* object)
{
    if (selecting) {
        Log::Error("Attempting to select '" + (object ? object->GetPath() : std::string("none")) +
                   "' while already selecting an object; the new selection is ignored.");
        return;
    }
    // Selecting the object that is already selected sends no events.
    if (object == selected.Get()) return;
    selecting = true;
    BaseEventData data(this);
    // The old object is still the selected one while its deselect handlers run; the select
    // handlers below already see the new one. Null on either side just skips that half.
    ExecuteEvents::Execute<IDeselectHandler>(selected.Get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected = object;
    ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* pointer = GetPointerEventData(pointerId);
    return pointer && pointer->pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const
{
    return std::any_of(pointers.begin(), pointers.end(),
                       [](const auto& pointer) { return pointer->pointerEnter.Get() != nullptr; });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    results.clear();
    for (GraphicRaycaster* raycaster : UISystem::Get().GetRaycasters())
        if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
    // Hits that compare equal keep the order in which the raycasters added them, so the front hit
    // does not flicker between frames.
    std::stable_sort(results.begin(), results.end(), RaycastInFront);
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const
{
    for (const auto& pointer : pointers)
        if (pointer->pointerId == pointerId) return pointer.get();
    return nullptr;
}

// Finds the state of a pointer or adds it. `created` tells the caller that the state has no
// earlier position to measure a movement from.
PointerEventData& EventSystem::GetOrCreatePointer(int pointerId, bool& created)
{
    for (auto& pointer : pointers)
        if (pointer->pointerId == pointerId) {
            created = false;
            return *pointer;
        }
    created = true;
    // Each state lives in its own allocation, so a reference handed out earlier stays valid when
    // the vector grows.
    auto& added = pointers.emplace_back(std::make_unique<PointerEventData>(this));
    added->pointerId = pointerId;
    return *added;
}

void EventSystem::RemovePointer(int pointerId)
{
    std::erase_if(pointers, [pointerId](const auto& pointer) { return pointer->pointerId == pointerId; });
}

void EventSystem::Update()
{
    // Several event systems may be enabled, but only the current one may process; otherwise each
    // would send the same input again.
    if (GetCurrent() != this) return;
    Process();
}

void EventSystem::Process()
{
    // This comes before the pointer source is asked for, so the selected object gets its update
    // even when there is no source.
    if (SceneObject* current = selected.Get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(current,
                                                       [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
    PointerSource* source = UISystem::Get().GetPointerSource();
    if (!source) return;
    const std::span<const PointerSample> samples = source->ReadPointers();
    // Vanished pointers are released before new samples are handled, so a press or drag they held
    // has ended by then.
    ReleaseVanishedPointers(samples);
    for (const PointerSample& sample : samples) {
        bool created = false;
        PointerEventData& pointer = GetOrCreatePointer(sample.pointerId, created);
        pointer.Reset();
        // A new pointer has no previous position, so its first delta is zero instead of a jump
        // across the screen that could count as movement.
        pointer.delta = created ? Vector2::Zero() : sample.position - pointer.position;
        pointer.position = sample.position;
        pointer.scrollDelta = sample.scrollDelta;
        pointer.button = PointerButton::Left;
        RaycastAll(pointer, raycastResults);
        if (raycastResults.empty())
            pointer.pointerCurrentRaycast.Clear();
        else
            pointer.pointerCurrentRaycast = raycastResults.front();

        const bool isTouch = sample.kind == PointerKind::Touch;
        // The press step comes before the drag step and zeroes the delta, so the frame of a press
        // does not also start a drag.
        ProcessPress(pointer, sample.pressed, sample.released, isTouch);
        // The release has already sent the finger's exits. Removing the pointer destroys the state
        // that `pointer` refers to, so the remaining steps must be skipped.
        if (isTouch && sample.released) {
            RemovePointer(sample.pointerId);
            continue;
        }
        ProcessMove(pointer);
        ProcessDrag(pointer);
        if (pointer.IsScrolling()) {
            SceneObject* target =
                ExecuteEvents::GetEventHandler<IScrollHandler>(pointer.pointerCurrentRaycast.gameObject.Get());
            ExecuteEvents::Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(pointer); });
        }
    }
}

void EventSystem::ReleaseVanishedPointers(std::span<const PointerSample> samples)
{
    // A finger the source stopped reporting without a release (a cancelled touch) must not keep its press or
    // drag for ever: it is released where it was, over nothing.
    std::vector<int> vanished;
    // The ids are collected first because RemovePointer erases from `pointers`, which would break
    // a loop still running over it.
    for (const auto& pointer : pointers) {
        const bool reported = std::any_of(samples.begin(), samples.end(), [&](const PointerSample& sample) {
            return sample.pointerId == pointer->pointerId;
        });
        if (!reported) vanished.push_back(pointer->pointerId);
    }
    for (int id : vanished) {
        for (auto& pointer : pointers)
            if (pointer->pointerId == id) {
                pointer->pointerCurrentRaycast.Clear();
                // With null as the object under the pointer there is neither a click nor a drop,
                // but up and end-drag are still sent. Passing true for isTouch makes the pointer
                // leave everything it hovered.
                ProcessRelease(*pointer, nullptr, true);
                break;
            }
        RemovePointer(id);
    }
}

// Both flags may be set in one sample: a tap that starts and ends within a frame then gets its
// down and its up, in that order.
void EventSystem::ProcessPress(PointerEventData& pointer, bool pressed, bool released, bool isTouch)
{
    SceneObject* currentOver = pointer.pointerCurrentRaycast.gameObject.Get();
    if (pressed) ProcessPressDown(pointer, currentOver);
    if (released) ProcessRelease(pointer, currentOver, isTouch);
}

// Starts a press: resets the click and drag state, updates selection and hover, then picks the
// object that owns the press and the one that would own a drag. These are looked up separately and
// may differ, as with a clickable child inside a draggable parent.
void EventSystem::ProcessPressDown(PointerEventData& pointer, SceneObject* currentOver)
{
    pointer.eligibleForClick = true;
    pointer.delta = Vector2::Zero();
    pointer.dragging = false;
    // This must be set before the potential-drag handlers run below, because they may clear it for
    // this press.
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;

    DeselectIfSelectionChanged(currentOver);
    // A finger has hovered nothing before it lands, so its enter events are sent here, ahead of
    // the down event.
    if (pointer.pointerEnter.Get() != currentOver) HandlePointerExitAndEnter(pointer, currentOver);

    SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        currentOver, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // An object with only a click handler still has to own the press, or the release would find
    // nothing to click.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);

    const float now = Time::UnscaledTime();
    if (newPressed && newPressed == pointer.lastPress.Get()) {
        // Each press is timed against the one before it, so a series keeps counting: presses at
        // 1.00, 1.25 and 1.50 seconds on one object give 1, 2 and 3, while a next one at 1.85 is
        // 0.35 seconds later and gives 1 again.
        pointer.clickCount = now - pointer.clickTime < DoubleClickSeconds ? pointer.clickCount + 1 : 1;
    } else {
        pointer.clickCount = 1;
    }
    SetPointerPress(pointer, newPressed);
    pointer.rawPointerPress = currentOver;
    pointer.clickTime = now;

    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        pointer.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer); });
}

// Ends a press. The events go out in a fixed order, and the state is cleared in two stages so that
// each handler still finds the fields it needs.
void EventSystem::ProcessRelease(PointerEventData& pointer, SceneObject* currentOver, bool isTouch)
{
    ExecuteEvents::Execute<IPointerUpHandler>(pointer.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    // The click handler is searched upwards from the object under the pointer, so a release over a
    // child of the pressed object still clicks it.
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
    SceneObject* pressed = pointer.pointerPress.Get();
    if (pressed && pressed == clickHandler && pointer.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    // Remembered now because both the drop and the end-drag further down depend on it.
    const bool wasDragging = pointer.pointerDrag.Get() && pointer.dragging;
    if (wasDragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOver, [&](IDropHandler& h) { h.OnDrop(pointer); });

    pointer.eligibleForClick = false;
    SetPointerPress(pointer, nullptr);
    pointer.rawPointerPress = nullptr;
    // By now the press is cleared, but `dragging` and `pointerDrag` are still set for the end-drag
    // handlers; they are reset only afterwards.
    if (wasDragging)
        ExecuteEvents::Execute<IEndDragHandler>(pointer.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;

    if (isTouch) {
        HandlePointerExitAndEnter(pointer, nullptr);
    } else if (currentOver != pointer.pointerEnter.Get()) {
        // Going through null first exits the whole hovered chain, so even ancestors shared with
        // the new object get an exit and a fresh enter.
        HandlePointerExitAndEnter(pointer, nullptr);
        HandlePointerExitAndEnter(pointer, currentOver);
    }
}

void EventSystem::ProcessMove(PointerEventData& pointer)
{
    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& pointer)
{
    SceneObject* dragTarget = pointer.pointerDrag.Get();
    // A pointer that rests sends no drag events in that frame, even in the middle of a drag.
    if (!pointer.IsPointerMoving() || !dragTarget) return;
    if (!pointer.dragging) {
        const float threshold = float(pixelDragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, a move from (100, 100) to
        // (106, 108) gives 36 + 64 = 100, which just reaches 10 * 10 and starts the drag.
        const bool pastThreshold = (pointer.pressPosition - pointer.position).SqrMagnitude() >= threshold * threshold;
        if (!pointer.useDragThreshold || pastThreshold) {
            // `dragging` is still false while the begin-drag handlers run.
            ExecuteEvents::Execute<IBeginDragHandler>(dragTarget,
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
            pointer.dragging = true;
        }
    }
    if (!pointer.dragging) return;
    // The drag belongs to another object than the press, so the pressed one gets its up now and
    // the click is called off. Once pointerPress is cleared, the release does not send that object
    // a second up.
    if (pointer.pointerPress.Get() != dragTarget) {
        ExecuteEvents::Execute<IPointerUpHandler>(pointer.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        SetPointerPress(pointer, nullptr);
        pointer.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(pointer); });
}

// Moves the hover from the old object to `newEnter`, or off everything when it is null. Exits run
// from the inner object outwards, then enters do the same from the new one. For siblings A and B
// under a panel, going from A to B exits A and enters B, and the panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnter)
{
    // `hovered` may still hold objects although pointerEnter is null, so this branch also empties
    // the list before a new chain is entered.
    if (!newEnter || !pointer.pointerEnter.Get()) {
        // Innermost first: the entered object, then its ancestors, then anything else still hovered.
        std::vector<Ref<SceneObject>> wasHovered;
        for (SceneObject* at = pointer.pointerEnter.Get(); at; at = ParentOf(at))
            if (std::any_of(pointer.hovered.begin(), pointer.hovered.end(),
                            [at](const Ref<SceneObject>& each) { return each.Get() == at; }))
                wasHovered.emplace_back(at);
        for (const Ref<SceneObject>& object : pointer.hovered)
            if (std::find(wasHovered.begin(), wasHovered.end(), object) == wasHovered.end())
                wasHovered.push_back(object);
        // The list is emptied before the handlers run; the loop works on the copy.
        pointer.hovered.clear();
        for (const Ref<SceneObject>& object : wasHovered)
            ExecuteEvents::Execute<IPointerExitHandler>(object.Get(),
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
        if (!newEnter) {
            pointer.pointerEnter = nullptr;
            return;
        }
    }
    if (pointer.pointerEnter.Get() == newEnter) return;

    SceneObject* commonRoot = FindCommonRoot(pointer.pointerEnter.Get(), newEnter);
    // A null common root lets both loops run up to the top of their hierarchies. Moving from a
    // child to its parent makes the parent the common root, so only the child is exited and
    // nothing is entered.
    for (SceneObject* at = pointer.pointerEnter.Get(); at && at != commonRoot; at = ParentOf(at)) {
        ExecuteEvents::Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
        std::erase_if(pointer.hovered, [at](const Ref<SceneObject>& each) { return each.Get() == at; });
    }
    pointer.pointerEnter = newEnter;
    for (SceneObject* at = newEnter; at && at != commonRoot; at = ParentOf(at)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
        pointer.hovered.push_back(at);
    }
}

// Clears the selection when the press lands outside the selected object, including on nothing. It
// does not select the pressed object.
void EventSystem::DeselectIfSelectionChanged(SceneObject* currentOver)
{
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (selectHandler != selected.Get()) SetSelectedGameObject(nullptr);
}

// Keeps the former press in lastPress. Clearing the press on release therefore leaves the released
// object there, which the next press compares with to count clicks.
void EventSystem::SetPointerPress(PointerEventData& pointer, SceneObject* object)
{
    if (pointer.pointerPress.Get() == object) return;
    pointer.lastPress = pointer.pointerPress;
    pointer.pointerPress = object;
}

void EventSystem::OnEnable() { UISystem::Get().RegisterEventSystem(*this); }

void EventSystem::OnDisable()
{
    // The exits need the hover state, so they are sent before the pointers are dropped.
    for (auto& pointer : pointers)
        HandlePointerExitAndEnter(*pointer, nullptr);
    pointers.clear();
    UISystem::Get().UnregisterEventSystem(*this);
}

}  // namespace engine
