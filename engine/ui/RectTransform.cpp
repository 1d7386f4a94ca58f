/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rect, and
 * takes in positions set through the plain Transform. Setters first sync such an outside move,
 * then change their value and call ApplyLayout. That writes the local position and, when the rect
 * changed, notifies components and lays out the children in turn. The applied fields record the
 * last layout, and a local position that differs from them is how an outside move is noticed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIBehaviour.h"

#include <type_traits>
#include <typeinfo>

namespace engine {
namespace {
// Exact on purpose: appliedLocal keeps the numbers handed to SetLocalPosition, so even a tiny
// outside move counts.
bool SameXY(Vector3 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// By exact type first: layout walks ask it of every parent and child, and a failed cast is dear.
template <class T>
auto* AsRect(T* transform)
{
    using Cast = std::conditional_t<std::is_const_v<T>, const RectTransform, RectTransform>;
    // Null has to be handled first, because typeid on a dereferenced null pointer throws.
    if (!transform) return static_cast<Cast*>(nullptr);
    if (typeid(*transform) == typeid(RectTransform)) return static_cast<Cast*>(transform);
    if (typeid(*transform) == typeid(Transform)) return static_cast<Cast*>(nullptr);
    // Reached only by classes derived from RectTransform or Transform, where the exact tests
    // cannot answer.
    return dynamic_cast<Cast*>(transform);
}
}  // namespace

// The components cache is left out because its entries belong to the other object.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax), pivot(other.pivot),
      sizeDelta(other.sizeDelta), anchoredPosition(other.anchoredPosition), appliedLocal(other.appliedLocal),
      appliedReference(other.appliedReference), synced(other.synced), rect(other.rect)
{}

RectTransform::~RectTransform() = default;

void RectTransform::SetAnchorMin(Vector2 value)
{
    SyncFromLocalPosition();
    anchorMin = value;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    SyncFromLocalPosition();
    anchorMax = value;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    SyncFromLocalPosition();
    anchorMin = min;
    anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 value)
{
    SyncFromLocalPosition();
    pivot = value;
    ApplyLayout();
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    SyncFromLocalPosition();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    // Syncing after the assignment would be too late: a pending outside move would then overwrite
    // the new value inside ApplyLayout.
    SyncFromLocalPosition();
    anchoredPosition = value;
    ApplyLayout();
}

Vector3 RectTransform::GetAnchoredPosition3D() const
{
    const Vector2 anchored = GetAnchoredPosition();
    return {anchored.x, anchored.y, GetLocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    SyncFromLocalPosition();
    const Vector3 local = GetLocalPosition();
    // Only z is written here, so x and y still match appliedLocal and the next sync finds nothing
    // to take in.
    if (local.z != value.z) SetLocalPosition({local.x, local.y, value.z});
    anchoredPosition = {value.x, value.y};
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    SyncFromLocalPosition();
    sizeDelta = value;
    ApplyLayout();
}

Vector2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - Vector2::Scale(sizeDelta, pivot); }

void RectTransform::SetOffsetMin(Vector2 value)
{
    // GetOffsetMin also syncs, so the fields can be changed directly below. The upper-right corner
    // stays put: with pivot 0.5, moving the lower-left by 10 takes 10 off the size delta and adds
    // 5 to the position.
    const Vector2 offset = value - GetOffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
    ApplyLayout();
}

Vector2 RectTransform::GetOffsetMax() const
{
    return GetAnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    // The mirror case, with the lower-left corner fixed: the size delta grows by the offset and
    // the position moves by the pivot's share of it.
    const Vector2 offset = value - GetOffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    return {Vector3(rect.XMin(), rect.YMin(), 0.0f), Vector3(rect.XMin(), rect.YMax(), 0.0f),
            Vector3(rect.XMax(), rect.YMax(), 0.0f), Vector3(rect.XMax(), rect.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& toWorld = GetLocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    SyncFromLocalPosition();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The anchors already provide part of the size: in a parent 400 wide, anchors at 0.25 and 0.75
    // span 200, so a size of 300 needs a delta of 100.
    sizeDelta[i] = size - GetParentRect().Size()[i] * (anchorMax[i] - anchorMin[i]);
    ApplyLayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    SyncFromLocalPosition();
    const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    // The position runs from the edge to the pivot, and is negative from the far edges. With inset
    // 10, size 40 and pivot 0.5 it is 30 from the left and -30 from the top.
    anchoredPosition[i] = farEdge ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
    ApplyLayout();
}

Rect RectTransform::GetParentRect() const
{
    if (const auto* parentRect = AsRect(GetParent())) return parentRect->rect;
    return {};
}

const UIComponents& RectTransform::GetUIComponents() const
{
    const auto& all = GetSceneObject()->GetAllComponents();
    // A cheap check, without walking the list: the count and the id of the last component must
    // match those of the last sort.
    const bool same = components.IsSorted() && components.ComponentCount() == all.size() &&
                      (all.empty() || all.back()->GetInstanceID() == components.LastComponentId());
    if (!same) SortUIComponents(*GetSceneObject(), components);
    return components;
}

void RectTransform::OnParentChanged()
{
    const Vector3 local = GetLocalPosition();
    // An unchanged local position keeps the anchored position, and ApplyLayout places the rect
    // anew in the new parent. Otherwise the reference must come from the new parent, which is why
    // SyncFromLocalPosition, with its stored reference, cannot do this.
    if (!synced || !SameXY(local, appliedLocal)) {
        // Reparented keeping the world pose: the new local position is the truth.
        appliedReference = ComputeAnchorReference();
        anchoredPosition = {local.x - appliedReference.x, local.y - appliedReference.y};
        appliedLocal = {local.x, local.y};
        synced = true;
    }
    ApplyLayout();
    NotifyParentChangedBelow();
}

void RectTransform::OnChildrenChanged() { NotifyComponents(&UIBehaviour::OnTransformChildrenChanged); }

void RectTransform::SyncFromLocalPosition() const
{
    const Vector3 local = GetLocalPosition();
    // The first sync has no earlier layout to compare with, so it computes the reference and then
    // takes the current position in unconditionally.
    if (!synced) {
        appliedReference = ComputeAnchorReference();
        synced = true;
    } else if (SameXY(local, appliedLocal)) {
        return;
    }
    // Measured from the reference of the last layout, since the outside move started from there.
    anchoredPosition = {local.x - appliedReference.x, local.y - appliedReference.y};
    appliedLocal = {local.x, local.y};
}

Vector2 RectTransform::ComputeAnchorReference() const
{
    const Rect parentRect = GetParentRect();
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
    // which in a parent from -200 to 200 is -100.
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor);
}

void RectTransform::ApplyLayout()
{
    // Must precede the new reference. When the parent has been resized, measuring a pending move
    // from the new reference would mix the resize into the anchored position.
    SyncFromLocalPosition();
    appliedReference = ComputeAnchorReference();
    const Vector2 target = appliedReference + anchoredPosition;
    const Vector3 local = GetLocalPosition();
    if (!SameXY(local, target)) SetLocalPosition({target.x, target.y, local.z});
    appliedLocal = target;

    // A parent 400 wide, anchors 0 and 1 and a delta of -20 give 380; with pivot 0.5 the rect
    // starts at -190.
    const Vector2 size = Vector2::Scale(GetParentRect().Size(), anchorMax - anchorMin) + sizeDelta;
    const Rect newRect(-Vector2::Scale(pivot, size), size);
    // Children depend on this rect and not on its position, so an unchanged rect ends the cascade
    // here.
    if (newRect == rect) return;
    // Stored before the hooks and children run, because children read it through GetParentRect.
    rect = newRect;
    NotifyComponents(&UIBehaviour::OnRectTransformDimensionsChange);
    // By index: a hook may change the children.
    for (std::size_t i = 0; i < Children().size(); ++i)
        if (auto* child = AsRect(Children()[i])) child->ApplyLayout();
}

void RectTransform::NotifyComponents(void (UIBehaviour::*hook)())
{
    // Hooks run on active and enabled components only: an inactive object (a copy being built) has nothing to tell.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    // Copied: a hook may add components.
    const InlineVector<UIBehaviour*, 8> behaviours(GetUIComponents().Behaviours());
    // The enabled state is read just before each call, so a component disabled by an earlier hook
    // is passed over.
    for (UIBehaviour* behaviour : behaviours)
        if (behaviour->IsActiveAndEnabled()) (behaviour->*hook)();
}

void RectTransform::NotifyParentChangedBelow()
{
    // An inactive object skips its own hooks, but the walk still goes on below it; a child that is
    // not a RectTransform ends its branch.
    NotifyComponents(&UIBehaviour::OnTransformParentChanged);
    for (std::size_t i = 0; i < Children().size(); ++i)
        if (auto* child = AsRect(Children()[i])) child->NotifyParentChangedBelow();
}

}  // namespace engine
