#include "engine/ui/UIComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasEffect.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

bool UIComponents::HasEnabledLayoutGroup() const
{
    for (std::size_t i = std::size_t(layoutGroupStart); i < layoutControllers.size(); ++i)
        if (layoutControllers[i].owner->IsActiveAndEnabled()) return true;
    return false;
}

namespace {
// Where each UI interface sits inside one component type, found once per type: sorting an object's components then
// costs a type lookup per component instead of a dozen dynamic casts.
struct TypeCasts
{
    static constexpr std::ptrdiff_t None = std::numeric_limits<std::ptrdiff_t>::min();
    const std::type_info* type = nullptr;
    std::ptrdiff_t behaviour = None, graphic = None, element = None, controller = None, group = None,
                   layoutElement = None, canvasGroup = None, canvas = None, mask = None, rectMask = None, effect = None,
                   filter = None, canvasEffect = None;
};

template <class T>
std::ptrdiff_t OffsetOf(Component* raw)
{
    T* cast = dynamic_cast<T*>(raw);
    return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(raw) : TypeCasts::None;
}

template <class T>
T* At(Component* raw, std::ptrdiff_t offset)
{
    return offset == TypeCasts::None ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(raw) + offset);
}

const TypeCasts& CastsOf(Component* raw)
{
    // By the type's identity: the program has one type_info object per type.
    static std::unordered_map<const std::type_info*, std::unique_ptr<TypeCasts>> known;
    const std::type_info* type = &typeid(*raw);
    if (const auto found = known.find(type); found != known.end()) return *found->second;
    auto casts = std::make_unique<TypeCasts>();
    casts->type = type;
    casts->behaviour = OffsetOf<UIBehaviour>(raw);
    casts->graphic = OffsetOf<Graphic>(raw);
    casts->element = OffsetOf<ILayoutElement>(raw);
    casts->controller = OffsetOf<ILayoutController>(raw);
    casts->group = OffsetOf<ILayoutGroup>(raw);
    casts->layoutElement = OffsetOf<LayoutElement>(raw);
    casts->canvasGroup = OffsetOf<CanvasGroup>(raw);
    casts->canvas = OffsetOf<Canvas>(raw);
    casts->mask = OffsetOf<Mask>(raw);
    casts->rectMask = OffsetOf<RectMask2D>(raw);
    casts->effect = OffsetOf<BaseMeshEffect>(raw);
    casts->filter = OffsetOf<ICanvasRaycastFilter>(raw);
    casts->canvasEffect = OffsetOf<ICanvasEffect>(raw);
    return *known.emplace(type, std::move(casts)).first->second;
}

bool HasUIBehaviour(const SceneObject& object)
{
    for (const auto& component : object.GetAllComponents())
        if (const TypeCasts& casts = CastsOf(component.get());
            casts.behaviour != TypeCasts::None || casts.canvasEffect != TypeCasts::None)
            return true;
    return false;
}

// The answer per plain object, kept while its components stay the same (they are only ever appended or removed,
// so their count and the last one's id tell a change; the object's own id tells a new object at an old address).
bool HasUIBehaviourCached(const SceneObject& object)
{
    struct Seen
    {
        int objectId = 0;
        std::size_t count = 0;
        int lastId = 0;
        bool hasUI = false;
    };
    static std::unordered_map<const SceneObject*, Seen> seen;
    constexpr std::size_t Limit = 8192;  // past it the table starts afresh rather than keep gone objects
    const auto& all = object.GetAllComponents();
    const Seen now{object.GetInstanceID(), all.size(), all.empty() ? 0 : all.back()->GetInstanceID(), false};
    if (const auto found = seen.find(&object); found != seen.end()) {
        const Seen& was = found->second;
        if (was.objectId == now.objectId && was.count == now.count && was.lastId == now.lastId) return was.hasUI;
    }
    if (seen.size() >= Limit) seen.clear();
    Seen& entry = seen[&object];
    entry = now;
    entry.hasUI = HasUIBehaviour(object);
    return entry.hasUI;
}
}  // namespace

void UIComponents::Clear()
{
    behaviours.clear();
    graphics.clear();
    layoutElements.clear();
    layoutControllers.clear();
    layoutGroupStart = 0;
    layoutElementComponents.clear();
    canvasGroups.clear();
    canvases.clear();
    masks.clear();
    rectMasks.clear();
    meshEffects.clear();
    raycastFilters.clear();
    canvasEffects.clear();
    componentCount = 0;
    lastComponentId = 0;
}

void SortUIComponents(const SceneObject& object, UIComponents& into)
{
    into.Clear();
    InlineVector<UIComponents::Entry<ILayoutController>, 1> groups;
    const auto& all = object.GetAllComponents();
    into.componentCount = all.size();
    if (!all.empty()) into.lastComponentId = all.back()->GetInstanceID();
    for (const auto& component : all) {
        Component* raw = component.get();
        const TypeCasts& casts = CastsOf(raw);
        if (auto* effect = At<ICanvasEffect>(raw, casts.canvasEffect); effect && raw->AsBehaviour())
            into.canvasEffects.push_back({raw->AsBehaviour(), effect});
        auto* behaviour = At<UIBehaviour>(raw, casts.behaviour);
        if (!behaviour) continue;
        into.behaviours.push_back(behaviour);
        if (auto* graphic = At<Graphic>(raw, casts.graphic)) into.graphics.push_back(graphic);
        if (auto* element = At<ILayoutElement>(raw, casts.element)) into.layoutElements.push_back({behaviour, element});
        if (auto* controller = At<ILayoutController>(raw, casts.controller)) {
            if (casts.group != TypeCasts::None)
                groups.push_back({behaviour, controller});
            else
                into.layoutControllers.push_back({behaviour, controller});
        }
        if (auto* element = At<LayoutElement>(raw, casts.layoutElement))
            into.layoutElementComponents.push_back(element);
        if (auto* group = At<CanvasGroup>(raw, casts.canvasGroup)) into.canvasGroups.push_back(group);
        if (auto* canvas = At<Canvas>(raw, casts.canvas)) into.canvases.push_back(canvas);
        if (auto* mask = At<Mask>(raw, casts.mask)) into.masks.push_back(mask);
        if (auto* mask = At<RectMask2D>(raw, casts.rectMask)) into.rectMasks.push_back(mask);
        if (auto* effect = At<BaseMeshEffect>(raw, casts.effect)) into.meshEffects.push_back(effect);
        if (auto* filter = At<ICanvasRaycastFilter>(raw, casts.filter))
            into.raycastFilters.push_back({behaviour, filter});
    }
    into.layoutGroupStart = int(into.layoutControllers.size());
    into.layoutControllers.Append(groups.begin(), groups.end());
}

const UIComponents& UIComponentsOf(const SceneObject& object)
{
    // By exact type first: this runs for every object on every walk up a UI hierarchy, and a failed cast is dear.
    const Transform* transform = object.GetTransform();
    if (typeid(*transform) == typeid(RectTransform))
        return static_cast<const RectTransform*>(transform)->GetUIComponents();
    if (typeid(*transform) != typeid(Transform))
        if (const auto* rect = dynamic_cast<const RectTransform*>(transform)) return rect->GetUIComponents();
    // Plain objects (a body that carries a world-space bar, the scene's roots) are passed on every walk up from a
    // canvas or graphic; most hold no UI at all, which is found without building lists.
    static const UIComponents none;
    if (!HasUIBehaviourCached(object)) return none;
    static UIComponents scratch;
    SortUIComponents(object, scratch);
    return scratch;
}

}  // namespace engine
