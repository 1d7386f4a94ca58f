/*
 * Turns a canvas's object tree into the vertices, indices and batches of its draw list. Build
 * resets the list and starts Visit, which recurses depth first and hands each child its own copy
 * of the alpha, clip and stencil state, so siblings cannot affect one another. Emit and EmitEffect
 * append geometry in canvas space, and AddBatch then extends the last batch or opens a new one.
 * CollectGraphics is a separate walk in the same parent-before-child order that only gathers
 * graphics and numbers them.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace engine {
namespace {
// An empty `a` means no clip so far, so `b` is taken whole.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b)
{
    if (!a) return b;
    const float xMin = Mathf::Max(a->XMin(), b.XMin());
    const float yMin = Mathf::Max(a->YMin(), b.YMin());
    // The maximum is never allowed below the minimum, so rects that do not meet give an empty rect
    // instead of an inverted one. With x ranges 0..10 and 20..30, xMin is 20 and xMax becomes
    // Max(20, 10) = 20, a width of 0.
    const float xMax = Mathf::Max(xMin, Mathf::Min(a->XMax(), b.XMax()));
    const float yMax = Mathf::Max(yMin, Mathf::Min(a->YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// True when another enabled canvas on the object takes its subtree out of this walk, either by
// overriding sorting or, if asked, by having an enabled raycaster beside it. A raycaster without
// such a canvas does not count.
bool OwnsSeparateList(const SceneObject& object, const Canvas& root, bool stopAtRaycasters)
{
    for (Canvas* nested : UIComponentsOf(object).Canvases()) {
        if (nested == &root || !nested->IsActiveAndEnabled()) continue;
        if (nested->overrideSorting) return true;
        if (stopAtRaycasters)
            for (GraphicRaycaster* raycaster : object.GetComponents<GraphicRaycaster>())
                if (raycaster->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Appends the parent before its children, with at most one graphic per object. An inactive object
// or one with its own list ends the walk for its whole subtree; `isRoot` exempts the starting
// object from the second test.
void CollectBelow(const SceneObject& object, const Canvas& root, bool stopAtRaycasters, bool isRoot,
                  std::vector<Graphic*>& out)
{
    if (!object.IsActiveInHierarchy()) return;
    if (!isRoot && OwnsSeparateList(object, root, stopAtRaycasters)) return;
    if (Graphic* graphic = UIComponents::FirstEnabled(UIComponentsOf(object).Graphics())) out.push_back(graphic);
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->GetChildCount(); ++i)
        CollectBelow(*transform->GetChild(i)->GetSceneObject(), root, stopAtRaycasters, false, out);
}
}  // namespace

void CanvasBatcher::CollectGraphics(Canvas& canvas, bool stopAtRaycasters, std::vector<Graphic*>& out)
{
    out.clear();
    CollectBelow(*canvas.GetSceneObject(), canvas, stopAtRaycasters, true, out);
    // Depth becomes the index in `out`, so a higher depth means drawn later.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i]->depth = int(i);
}

// The inverse canvas matrix is taken once, so the canvas transform must not change while the
// batcher is in use.
CanvasBatcher::CanvasBatcher(Canvas& target, UIDrawList& drawList)
    : canvas(target), list(drawList), worldToCanvas(target.GetTransform()->GetWorldToLocalMatrix())
{}

void CanvasBatcher::Build(Canvas& canvas)
{
    UIDrawList& list = canvas.drawList;
    list.Clear();
    list.canvas = &canvas;
    // A nested canvas with its own list follows the render mode of its outermost canvas but keeps
    // its own sorting order.
    Canvas* root = canvas.GetRootCanvas();
    list.renderMode = root->renderMode;
    list.camera = canvas.GetCameraView();
    list.sortingOrder = canvas.sortingOrder;
    list.canvasToWorld = canvas.GetTransform()->GetLocalToWorldMatrix();
    CanvasBatcher batcher(canvas, list);
    State state;
    // This already includes the groups on the canvas's own object and above it, which is why Visit
    // skips groups for the root. Counting them twice would turn an alpha of 0.5 into 0.25.
    state.alpha = CanvasGroup::GetGroupAlpha(*canvas.GetSceneObject());
    batcher.Visit(*canvas.GetSceneObject(), state, true);
}

// The axis-aligned bounds of the object's rect in canvas space. A rotated rect yields the larger
// box around its four corners, and an object without a RectTransform yields a default Rect.
Rect CanvasBatcher::CanvasRectOf(const SceneObject& object) const
{
    const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform());
    if (!rect) return {};
    const Matrix4x4 toCanvas = worldToCanvas * rect->GetLocalToWorldMatrix();
    Vector2 min{Mathf::Infinity, Mathf::Infinity};
    Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (Vector3 corner : rect->GetLocalCorners()) {
        const Vector2 at(toCanvas.MultiplyPoint3x4(corner));
        min = Vector2::Min(min, at);
        max = Vector2::Max(max, at);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void CanvasBatcher::Visit(SceneObject& object, State state, bool isRoot)
{
    if (!object.IsActiveInHierarchy()) return;
    if (!isRoot && OwnsSeparateList(object, canvas, false)) return;
    const UIComponents& components = UIComponentsOf(object);
    // A group that ignores its parents replaces the inherited alpha instead of multiplying it:
    // under 0.5, a group of 0.8 gives 0.4 normally and 0.8 when ignoring.
    if (!isRoot)
        for (CanvasGroup* group : components.CanvasGroups())
            if (group->IsActiveAndEnabled())
                state.alpha = group->ignoreParentGroups ? Mathf::Clamp01(group->alpha)
                                                        : state.alpha * Mathf::Clamp01(group->alpha);

    Graphic* graphic = UIComponents::FirstEnabled(components.Graphics());
    // A mask needs an enabled graphic on the same object, because that graphic's mesh is the shape
    // written to the stencil.
    Mask* mask = graphic ? UIComponents::FirstEnabled(components.Masks()) : nullptr;
    if (graphic && mask) {
        Emit(*graphic, state, 1, mask->showMaskGraphic);
    } else if (graphic) {
        Emit(*graphic, state, 0, true);
    }
    // Effects come after the object's own graphic and before its children, and use the object's
    // outer state, so its own mask does not cut them.
    if (list.renderMode != RenderMode::WorldSpace)
        for (const auto& effect : components.CanvasEffects())
            if (effect.owner->IsActiveAndEnabled()) EmitEffect(*effect.item, state);

    // Only the children get the deeper stencil level and the narrower clip; `state` stays as it
    // was for the closing mask pass below.
    State below = state;
    if (mask) below.stencil = state.stencil + 1;
    if (RectMask2D* clip = UIComponents::FirstEnabled(components.RectMasks())) {
        Rect area = CanvasRectOf(object);
        // Positive padding shrinks the clip area: an x range of 0..100 with padding x = 10 and z =
        // 20 becomes 10..80. Intersecting with the inherited clip means a nested mask can only
        // narrow it.
        area = Rect::MinMaxRect(area.XMin() + clip->padding.x, area.YMin() + clip->padding.y,
                                area.XMax() - clip->padding.z, area.YMax() - clip->padding.w);
        below.clip = Intersect(state.clip, area);
    }
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->GetChildCount(); ++i)
        Visit(*transform->GetChild(i)->GetSceneObject(), below, false);

    // The mask shape is drawn again once all children are in the list, undoing the first pass. It
    // uses the same `state`, so both passes carry the same stencil level and clip.
    if (graphic && mask) Emit(*graphic, state, 2, false);
}

// `stencilOp` is 0 for an ordinary graphic, 1 to open a mask and 2 to close it. Depth advances
// even for a graphic that is then skipped.
void CanvasBatcher::Emit(Graphic& graphic, const State& state, int stencilOp, bool colorWrite)
{
    graphic.depth = depth++;
    // A graphic that is not maskable escapes both the clip rect and the stencil, but still takes
    // the group alpha.
    const bool masked = graphic.maskable;
    const std::optional<Rect> clip = masked ? state.clip : std::nullopt;
    const int stencil = masked ? state.stencil : 0;
    const Color tint = graphic.GetCanvasColor();
    const float alpha = state.alpha * tint.a;
    // Only ordinary graphics may be skipped as transparent or outside the clip. Mask passes go on
    // regardless, since children rely on the stencil level and each push needs its pop.
    if (stencilOp == 0 && alpha <= 0.0f) return;
    if (clip && stencilOp == 0 && !clip->Overlaps(CanvasRectOf(*graphic.GetSceneObject()))) return;

    const Matrix4x4 toCanvas = worldToCanvas * graphic.GetTransform()->GetLocalToWorldMatrix();
    const auto op = stencilOp == 1 ? UIStencilOp::PushMask : stencilOp == 2 ? UIStencilOp::PopMask : UIStencilOp::Keep;
    const bool tinted = tint.r != 1.0f || tint.g != 1.0f || tint.b != 1.0f || alpha != 1.0f;
    for (const GraphicMesh& part : graphic.GetMeshes()) {
        if (part.indices.empty()) continue;
        // Mesh indices count from the part's own first vertex, so they are shifted by what the
        // list already holds: with 8 vertices present, index 2 becomes 10.
        const auto base = std::uint32_t(list.vertices.size());
        for (const UIVertex& vertex : part.vertices) {
            UIVertex out = vertex;
            out.position = toCanvas.MultiplyPoint3x4(vertex.position);
            if (tinted) {
                // Adding 0.5 before the cast rounds to nearest, as the cast alone truncates: 255 *
                // 0.5 = 127.5 is stored as 128.
                out.color.r = std::uint8_t(float(vertex.color.r) * Mathf::Clamp01(tint.r) + 0.5f);
                out.color.g = std::uint8_t(float(vertex.color.g) * Mathf::Clamp01(tint.g) + 0.5f);
                out.color.b = std::uint8_t(float(vertex.color.b) * Mathf::Clamp01(tint.b) + 0.5f);
                out.color.a = std::uint8_t(float(vertex.color.a) * Mathf::Clamp01(alpha) + 0.5f);
            }
            list.vertices.push_back(out);
        }
        const auto indexStart = std::uint32_t(list.indices.size());
        for (std::uint32_t index : part.indices)
            list.indices.push_back(base + index);

        AddBatch(part.texture, graphic.material.get(), false, indexStart, std::uint32_t(part.indices.size()), clip,
                 stencil, op, colorWrite);
    }
}

// Effect vertices arrive in world space, so only worldToCanvas is applied, unlike Emit, which
// starts from the graphic's local space. The scratch mesh is shared by successive effects and must
// be cleared first. Alpha needs no clamp, as each factor in it was clamped already.
void CanvasBatcher::EmitEffect(ICanvasEffect& effect, const State& state)
{
    effectMesh.Clear();
    effect.BuildCanvasMesh(list.canvasToWorld, effectMesh);
    if (effectMesh.indices.empty() || state.alpha <= 0.0f) return;
    const auto base = std::uint32_t(list.vertices.size());
    for (const UIVertex& vertex : effectMesh.vertices) {
        UIVertex out = vertex;
        out.position = worldToCanvas.MultiplyPoint3x4(vertex.position);
        if (state.alpha < 1.0f) out.color.a = std::uint8_t(float(vertex.color.a) * state.alpha + 0.5f);
        list.vertices.push_back(out);
    }
    const auto indexStart = std::uint32_t(list.indices.size());
    for (std::uint32_t index : effectMesh.indices)
        list.indices.push_back(base + index);
    AddBatch(effectMesh.texture, nullptr, effectMesh.additive, indexStart, std::uint32_t(effectMesh.indices.size()),
             state.clip, state.stencil, UIStencilOp::Keep, true);
}

// The caller must have just appended these indices to the end of the list, because merging only
// lengthens the last batch: 6 indices followed by 6 more become one run of 12. Only the last batch
// is compared, since joining an earlier one would change the draw order. Mask pushes and pops
// always get batches of their own.
void CanvasBatcher::AddBatch(const UITexture& texture, const Material* material, bool additive,
                             std::uint32_t indexStart, std::uint32_t count, const std::optional<Rect>& clip,
                             int stencil, UIStencilOp op, bool colorWrite)
{
    UIDrawBatch* last = list.batches.empty() ? nullptr : &list.batches.back();
    const bool sameState = last && op == UIStencilOp::Keep && last->stencilOp == UIStencilOp::Keep &&
                           last->texture == texture && last->material == material && last->additive == additive &&
                           last->clipped == clip.has_value() && (!clip || last->clipRect == *clip) &&
                           last->stencilRef == stencil && last->colorWrite == colorWrite;
    if (sameState) {
        last->indexCount += count;
        return;
    }
    UIDrawBatch batch;
    batch.texture = texture;
    batch.material = material;
    batch.indexStart = indexStart;
    batch.indexCount = count;
    batch.clipped = clip.has_value();
    if (clip) batch.clipRect = *clip;
    batch.stencilRef = stencil;
    batch.stencilOp = op;
    batch.colorWrite = colorWrite;
    batch.additive = additive;
    list.batches.push_back(batch);
}

}  // namespace engine
