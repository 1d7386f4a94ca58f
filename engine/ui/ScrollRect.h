#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>

namespace engine {

class RectTransform;
class Scrollbar;

/// Moves a content rect inside a viewport by dragging and scrolling, with inertia after a drag and, when the
/// content goes past its edges, an elastic pull back (Elastic) or a hard stop (Clamped). Positions are read back
/// as normalised positions: 0 is the left or bottom end, 1 the right or top end.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    ScrollRect() = default;
    /// The designer fields and scrollbar links; a copy starts at rest. A scrollbar inside the copied hierarchy
    /// brings its designer listener along, which then drives the copy.
    ScrollRect(const ScrollRect& other)
        : UIBehaviour(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal),
          vertical(other.vertical), movementType(other.movementType), elasticity(other.elasticity),
          inertia(other.inertia), decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity),
          onValueChanged(other.onValueChanged), horizontalScrollbar(other.horizontalScrollbar),
          verticalScrollbar(other.verticalScrollbar), horizontalListener(other.horizontalListener),
          verticalListener(other.verticalListener)
    {}
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    Ref<RectTransform> content;
    /// None: the scroll rect's own rect is the viewport.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = Vector2::Zero(); }
    bool IsDragging() const { return dragging; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float GetVerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    Ref<Scrollbar> GetHorizontalScrollbar() const { return horizontalScrollbar; }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Ref<Scrollbar> GetVerticalScrollbar() const { return verticalScrollbar; }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    /// The viewport's rect, in its own space.
    Rect GetViewBounds() const;
    /// The content's rect in the viewport's space, grown to the viewport when smaller.
    Rect GetContentBounds() const;
    RectTransform* GetViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    /// How far the content must move so that it covers the view, once moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars();
    void LinkScrollbar(Ref<Scrollbar>& slot, std::uint64_t& listener, Scrollbar* scrollbar, int axis);

    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    std::uint64_t horizontalListener = 0;
    std::uint64_t verticalListener = 0;
    Vector2 velocity;
    bool dragging = false;
    bool scrolling = false;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
    Vector2 previousPosition;
    Rect previousViewBounds;
    Rect previousContentBounds;
    bool hasPrevious = false;
    bool updatingScrollbars = false;
};

}  // namespace engine
