#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIComponents.h"

#include <array>
#include <functional>

namespace engine {

class UIBehaviour;

/// The transform of UI objects: a rectangle placed relative to its parent's rectangle by anchors (normalised points
/// of the parent rect), a pivot (normalised point of its own rect), an anchored position (from the anchor reference
/// point to the pivot) and a size delta (its size minus the anchors' span). Anchored position, size delta, anchors
/// and pivot are what it keeps: when the parent's rect changes, the local position follows so that they hold.
/// Setting the local or world position through Transform moves the anchored position with it.
class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    RectTransform() = default;
    /// The layout values; the copy sorts its own components.
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    /// Both anchors at once, so that one layout pass follows.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot; }
    /// Keeps the anchored position: the rect moves around the new pivot.
    void SetPivot(Vector2 value);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    /// The lower-left corner of the rect relative to the lower-left anchor.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 value);
    /// The upper-right corner of the rect relative to the upper-right anchor.
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 value);

    /// The rectangle in this transform's local space (the pivot at the origin).
    Rect GetRect() const { return rect; }
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent, `inset` from it, with the given size along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The parent's rect when the parent is a RectTransform, else an empty rect at the origin.
    Rect GetParentRect() const;
    /// This object's UI components by kind, refreshed when the object's components have changed.
    const UIComponents& GetUIComponents() const;

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;

    /// Takes in a local position set through Transform since the last layout.
    void SyncFromLocalPosition() const;
    Vector2 ComputeAnchorReference() const;
    /// Places this rect in its parent's and, when its rect changed, tells its components and children.
    void ApplyLayout();
    void NotifyComponents(void (UIBehaviour::*hook)());
    void NotifyParentChangedBelow();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Vector2 anchoredPosition;
    mutable Vector2 appliedLocal;      // the local x, y written by the last layout
    mutable Vector2 appliedReference;  // the anchor reference point of the last layout
    mutable bool synced = false;       // false until the first layout, when the plain Transform's position is taken in
    Rect rect{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable UIComponents components;
};

}  // namespace engine
