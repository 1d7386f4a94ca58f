/*
 * Decides when a graphic's mesh has to be rebuilt, builds it, and handles colour fades and hit
 * checks up the hierarchy. GetMeshes compares the present state with the one remembered at the
 * last build; if it is stale, OnPopulateMesh fills a scratch mesh, the mesh effects modify it and
 * the result is copied into the cached parts. Fades change only canvasColor, which is not part of
 * that comparison, so they cause no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <vector>

namespace engine {
namespace {
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The scratch meshes of the builds under way on this thread; kept, with their buffers, for the next builds.
struct ScratchHelpers
{
    // Held by pointer so that a mesh in use keeps its address when a nested build makes the vector
    // grow.
    std::vector<std::unique_ptr<VertexHelper>> helpers;
    std::size_t inUse = 0;
};

ScratchHelpers& ThreadScratch()
{
    thread_local ScratchHelpers scratch;
    return scratch;
}
}  // namespace

// Takes the next free scratch mesh, like a stack: a build started inside another gets its own
// mesh, and the destructor gives the slot back. Scratch helpers must therefore end in the reverse
// order of their creation.
Graphic::ScratchHelper::ScratchHelper()
{
    ScratchHelpers& scratch = ThreadScratch();
    if (scratch.inUse == scratch.helpers.size()) scratch.helpers.push_back(std::make_unique<VertexHelper>());
    helper = scratch.helpers[scratch.inUse++].get();
    helper->Clear();
}

Graphic::ScratchHelper::~ScratchHelper() { --ThreadScratch().inUse; }

Canvas* Graphic::GetCanvas() const { return FindCanvasOf(*GetSceneObject()); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    if (!useAlpha) target.a = canvasColor.a;
    // Without a positive duration there is nothing to divide the elapsed time by, so the colour is
    // set at once. This also ends a fade that is still running.
    if (duration <= 0.0f || !IsActiveAndEnabled()) {
        canvasColor = target;
        fade.reset();
        return;
    }
    // The fade starts from the colour shown now, so interrupting another fade causes no jump.
    const CrossFade next{canvasColor, target, 0.0f, duration, ignoreTimeScale};
    if (fade)
        *fade = next;
    else
        fade.reset(new CrossFade(next));
    UISystem::Get().TrackCrossFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    Color target = canvasColor;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::UpdateCrossFade(float scaledDelta, float unscaledDelta)
{
    if (!fade) return;
    fade->elapsed += fade->ignoreTimeScale ? unscaledDelta : scaledDelta;
    // With a duration of 0.5 and 0.125 seconds elapsed, t is 0.25; the clamp keeps a long frame
    // from overshooting the target.
    const float t = Mathf::Clamp01(fade->elapsed / fade->duration);
    canvasColor = Color::Lerp(fade->from, fade->to, t);
    if (t >= 1.0f) fade.reset();
}

// Walks from the graphic up to its canvas and fails as soon as a group or filter on the way
// refuses the point. The graphic's own rectangle is not tested here.
bool Graphic::Raycast(Vector2 screenPoint, const CameraView* camera) const
{
    if (!IsActiveAndEnabled()) return false;
    bool groupsCount = true;  // until a group that ignores its parents has been passed
    for (const Transform* at = GetTransform(); at; at = at->GetParent()) {
        bool ignoreAbove = false;
        bool reachedRoot = false;
        const UIComponents& components = UIComponentsOf(*at->GetSceneObject());
        // A nested canvas that does not override sorting is passed through. The canvas that ends
        // the walk still has its own groups and filters checked first.
        for (const Canvas* canvas : components.Canvases())
            if (canvas->IsActiveAndEnabled())
                reachedRoot = reachedRoot || canvas->overrideSorting || canvas->IsRootCanvas();
        if (groupsCount)
            for (const CanvasGroup* group : components.CanvasGroups()) {
                if (!group->IsActiveAndEnabled()) continue;
                if (!group->blocksRaycasts) return false;
                ignoreAbove = ignoreAbove || group->ignoreParentGroups;
            }
        for (const auto& filter : components.RaycastFilters()) {
            if (!filter.owner->IsActiveAndEnabled()) continue;
            // An image's alpha test speaks only for its own graphic, not for its children.
            if (at != GetTransform() && dynamic_cast<const Graphic*>(filter.owner)) continue;
            if (!filter.item->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
        // Takes effect from the parent on, so the other groups on this same object still count.
        // Filters further up are checked in any case.
        if (ignoreAbove) groupsCount = false;
        if (reachedRoot) break;
    }
    return true;
}

const std::vector<GraphicMesh>& Graphic::GetMeshes()
{
    if (IsMeshStale()) {
        BuildMeshes(meshes);
        // Remembered after the build, so the next call compares with what the mesh really
        // contains.
        RememberBuiltState();
        verticesDirty = false;
    }
    return meshes;
}

// Builds a quad over the rect, with texture coordinates from 0 to 1. The corners run bottom-left,
// top-left, top-right, bottom-right, and the two triangles share the diagonal from 0 to 2. Without
// a rect transform the mesh stays empty.
void Graphic::OnPopulateMesh(VertexHelper& mesh)
{
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const Rect area = rect->GetRect();
    const Color32 tint(color);
    mesh.AddVert({area.XMin(), area.YMin(), 0.0f}, tint, {0.0f, 0.0f});
    mesh.AddVert({area.XMin(), area.YMax(), 0.0f}, tint, {0.0f, 1.0f});
    mesh.AddVert({area.XMax(), area.YMax(), 0.0f}, tint, {1.0f, 1.0f});
    mesh.AddVert({area.XMax(), area.YMin(), 0.0f}, tint, {1.0f, 0.0f});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

// Comparing values finds colour and size changes that were not announced through SetVerticesDirty.
bool Graphic::IsMeshStale() const
{
    if (verticesDirty || !SameColor(color, builtColor)) return true;
    if (const RectTransform* rect = GetRectTransform(); rect && rect->GetRect() != builtRect) return true;
    for (const BaseMeshEffect* effect : UIComponentsOf(*GetSceneObject()).MeshEffects())
        if (effect->IsActiveAndEnabled() && effect->IsStale()) return true;
    return false;
}

void Graphic::RememberBuiltState()
{
    builtColor = color;
    if (const RectTransform* rect = GetRectTransform()) builtRect = rect->GetRect();
    for (BaseMeshEffect* effect : UIComponentsOf(*GetSceneObject()).MeshEffects())
        effect->RememberBuiltState();
}

void Graphic::BuildMeshes(std::vector<GraphicMesh>& parts)
{
    const ScratchHelper helper;
    OnPopulateMesh(*helper);
    ApplyMeshEffects(*helper);
    parts.resize(1);
    parts[0].texture = GetMainTexture();
    // Assigning into the kept part lets its vectors reuse their storage.
    parts[0].vertices.assign(helper->GetVertices().begin(), helper->GetVertices().end());
    parts[0].indices.assign(helper->GetIndices().begin(), helper->GetIndices().end());
}

void Graphic::ApplyMeshEffects(VertexHelper& mesh)
{
    // Works on a copy of the list; each effect gets the mesh as the one before left it.
    const InlineVector<BaseMeshEffect*, 4> effects(UIComponentsOf(*GetSceneObject()).MeshEffects());
    for (BaseMeshEffect* effect : effects)
        if (effect->IsActiveAndEnabled()) effect->ModifyMesh(mesh);
}

void Graphic::OnEnable() { SetVerticesDirty(); }

void Graphic::OnDisable()
{
    depth = -1;
    // canvasColor stays at whatever value the fade had reached.
    fade.reset();
}

void BaseMeshEffect::OnEnable() { MarkGraphicDirty(); }

void BaseMeshEffect::OnDisable() { MarkGraphicDirty(); }

// IsMeshStale skips disabled effects, so without this mark the graphic would keep the look of an
// effect that was just switched off.
void BaseMeshEffect::MarkGraphicDirty()
{
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace engine
