#include "engine/ui/UIComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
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
                   filter = None;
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
    static std::vector<std::unique_ptr<TypeCasts>> known;
    const std::type_info* type = &typeid(*raw);
    for (const auto& each : known)
        if (each->type == type) return *each;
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
    known.push_back(std::move(casts));
    return *known.back();
}
}  // namespace

void SortUIComponents(const SceneObject& object, UIComponents& into)
{
    const std::vector<int> ids = std::move(into.componentIds);
    into = UIComponents();
    std::vector<UIComponents::Entry<ILayoutController>> groups;
    for (const auto& component : object.GetAllComponents()) {
        Component* raw = component.get();
        into.componentIds.push_back(raw->GetInstanceID());
        const TypeCasts& casts = CastsOf(raw);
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
    into.layoutControllers.insert(into.layoutControllers.end(), groups.begin(), groups.end());
}

const UIComponents& UIComponentsOf(const SceneObject& object)
{
    if (const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform())) return rect->GetUIComponents();
    static UIComponents scratch;
    SortUIComponents(object, scratch);
    return scratch;
}

}  // namespace engine
