/*
 * Scrolls a content rect under a viewport by writing the content's anchored position. Drag and
 * wheel handlers move it directly, while LateUpdate adds inertia and the elastic pull, then
 * compares position and bounds with the last reported ones and, on a difference, updates the
 * scrollbars and invokes onValueChanged. The maths runs on two boxes in viewport space, the view's
 * and the content's, and CalculateOffset turns them into the correction that closes a gap at an
 * edge. Linked scrollbars feed back through SetNormalizedPosition, and updatingScrollbars breaks
 * that loop while the bars are being written.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace engine {
namespace {
// Damps an overshoot: the result grows ever more slowly and stays below viewSize. With a view of
// 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign of the input is kept.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::GetViewRect() const
{
    if (RectTransform* view = viewport.Get()) return view;
    return GetRectTransform();
}

Rect ScrollRect::GetViewBounds() const
{
    const RectTransform* view = GetViewRect();
    return view ? view->GetRect() : Rect();
}

Rect ScrollRect::GetContentBounds() const
{
    const RectTransform* view = GetViewRect();
    const RectTransform* body = content.Get();
    if (!view || !body) return {};
    // Going through world space takes in the content's scale and rotation; the loop then builds
    // the axis-aligned box around the four transformed corners.
    const Matrix4x4 toView = view->GetWorldToLocalMatrix() * body->GetLocalToWorldMatrix();
    Vector2 min{Mathf::Infinity, Mathf::Infinity};
    Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (Vector3 corner : body->GetLocalCorners()) {
        const Vector2 at(toView.MultiplyPoint3x4(corner));
        min = Vector2::Min(min, at);
        max = Vector2::Max(max, at);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    const Rect viewBounds = GetViewBounds();
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 pivot = body->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBounds.Size()[axis] - size[axis];
        if (excess > 0.0f) {
            // Keeps the pivot's edge in place while the box grows. Content spanning 60..100 in a
            // view of 0..100 with pivot 1 has centre 80 and excess 60, so the centre drops by 30
            // to 50 and the box becomes 0..100.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    }
    return Rect(center - size * 0.5f, size);
}

// The bounds are measured at the content's present position, so callers pass the planned move as
// `delta`, not the planned position. A view of 0..100 over content at 20..220 leaves a gap of 20
// at the low end and gives -20. Since the content box is at least as large as the view, a real gap
// can open at one end at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float min = bounds.Min()[axis] + delta[axis];
        const float max = bounds.Max()[axis] + delta[axis];
        const float minOffset = view.Min()[axis] - min;
        const float maxOffset = view.Max()[axis] - max;
        // The small tolerance keeps rounding errors from counting as a gap, which would keep the
        // elastic pull running.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const
{
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0f) return view.Min()[axis] > bounds.Min()[axis] ? 1.0f : 0.0f;
    // A view of 0..100 over content at -50..250 hides 200 units, giving 50 / 200 = 0.25.
    return (view.Min()[axis] - bounds.Min()[axis]) / hidden;
}

Vector2 ScrollRect::GetNormalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Inverts NormalizedPosition: for 0.25 with 200 hidden units the content's low edge goes 50 below
// the view's. The content is written directly, so this moves an axis even when dragging along it
// is disabled.
void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* body = content.Get();
    if (!body) return;
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    const float targetMin = view.Min()[axis] - value * hidden;
    Vector2 position = body->GetAnchoredPosition();
    const float moved = position[axis] + targetMin - bounds.Min()[axis];
    // Tiny differences are ignored, so setting the value already shown neither shifts the content
    // nor kills its inertia.
    if (Mathf::Abs(position[axis] - moved) > 0.01f) {
        position[axis] = moved;
        body->SetAnchoredPosition(position);
        velocity[axis] = 0.0f;
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* body = content.Get();
    if (!body) return;
    const Vector2 current = body->GetAnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) body->SetAnchoredPosition(position);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar)
{
    LinkScrollbar(horizontalScrollbar, horizontalListener, scrollbar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar)
{
    LinkScrollbar(verticalScrollbar, verticalListener, scrollbar, 1);
}

void ScrollRect::LinkScrollbar(Ref<Scrollbar>& slot, std::uint64_t& listener, Scrollbar* scrollbar, int axis)
{
    // The old bar must lose its listener before the slot is overwritten, or it would go on driving
    // this view. Passing null just unlinks.
    if (Scrollbar* old = slot.Get(); old && listener) old->onValueChanged.RemoveListener(listener);
    listener = 0;
    slot = scrollbar;
    if (!scrollbar) return;
    // The bar may outlive this view, so the callback holds a Ref and checks it on each call
    // instead of capturing `this`.
    Ref<ScrollRect> self(this);
    listener = scrollbar->onValueChanged.AddListener([self, axis](float value) {
        if (ScrollRect* scroll = self.Get(); scroll && !scroll->updatingScrollbars)
            scroll->SetNormalizedPosition(value, axis);
    });
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars()
{
    // SetValue notifies the listener added in LinkScrollbar. Without this flag a bar with 5 steps,
    // given 0.3, would send back 0.25 and drag the content there.
    updatingScrollbars = true;
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        bar->SetSize(bounds.width > 0.0f ? Mathf::Clamp01(view.width / bounds.width) : 1.0f);
        bar->SetValue(NormalizedPosition(0));
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->SetSize(bounds.height > 0.0f ? Mathf::Clamp01(view.height / bounds.height) : 1.0f);
        bar->SetValue(NormalizedPosition(1));
    }
    updatingScrollbars = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    // Pressing stops a gliding content at once, before any drag has begun.
    velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    const RectTransform* view = GetViewRect();
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                                eventData.GetPressEventCamera());
    if (!local) return;
    // OnDrag works from these two start values rather than from the last event, so rounding and
    // edge corrections don't add up during a drag.
    pointerStartLocalCursor = *local;
    contentStartPosition = content->GetAnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    const RectTransform* view = GetViewRect();
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                                eventData.GetPressEventCamera());
    if (!local) return;
    Vector2 position = contentStartPosition + (*local - pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    // First puts the content back at the edge; Elastic then returns a damped part of the
    // overshoot. Pulled 100 past the edge of a 100-unit view, offset is -100 and the content ends
    // about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewBounds = GetViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    // Velocity is left as it is, so LateUpdate carries the content on with inertia.
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !content) return;
    Vector2 delta = eventData.scrollDelta;
    // Wheel up scrolls the content down; a single-axis view takes either wheel axis.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->GetAnchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->GetAnchoredPosition());
    // Lasts until the end of the next LateUpdate, where it triples the smoothing time so that the
    // elastic pull fights the wheel less.
    scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable()
{
    // Makes the next LateUpdate notify listeners even if nothing has moved.
    hasPrevious = false;
    UpdateScrollbars();
}

void ScrollRect::LateUpdate()
{
    RectTransform* body = content.Get();
    if (!body) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging && deltaTime > 0.0f && (offset != Vector2::Zero() || velocity != Vector2::Zero())) {
        Vector2 position = body->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                const float smoothTime = scrolling ? elasticity * 3.0f : elasticity;
                // The target is the edge position. SmoothDamp updates `speed`, which is stored as
                // velocity so that the pull continues smoothly in the next frame.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                                   Mathf::Infinity, deltaTime);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the frame time makes the slowdown independent of frame rate:
                // at 0.135, a speed of 1000 falls to 135 after one second, however many frames
                // that takes.
                velocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (Mathf::Abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * deltaTime;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - body->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && deltaTime > 0.0f) {
        // previousPosition still holds the last recorded position here, so this must run before it
        // is refreshed below. The blend smooths out jerky pointer input: a 0.02 s frame gives the
        // new speed a weight of 20%.
        const Vector2 newVelocity = (body->GetAnchoredPosition() - previousPosition) / deltaTime;
        velocity = Vector2::Lerp(velocity, newVelocity, deltaTime * 10.0f);
    }
    const Rect view = GetViewBounds();
    const Rect bounds = GetContentBounds();
    const Vector2 position = body->GetAnchoredPosition();
    // Comparing both rects as well as the position also catches a resized view or content.
    if (!hasPrevious || view != previousViewBounds || bounds != previousContentBounds ||
        position.x != previousPosition.x || position.y != previousPosition.y) {
        UpdateScrollbars();
        onValueChanged.Invoke(GetNormalizedPosition());
        // These values were read before the listeners ran, so a listener that moves the content
        // causes another notification next frame.
        previousPosition = position;
        previousViewBounds = view;
        previousContentBounds = bounds;
        hasPrevious = true;
    }
    scrolling = false;
}

void ScrollRect::OnDisable()
{
    // Drops a drag in progress, whose end event may not arrive, so that enabling again starts at
    // rest.
    dragging = false;
    scrolling = false;
    velocity = Vector2::Zero();
}

}  // namespace engine
