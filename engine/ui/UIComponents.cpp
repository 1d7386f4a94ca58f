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

namespace engine {

bool UIComponents::HasEnabledLayoutGroup() const
{
    for (std::size_t i = std::size_t(layoutGroupStart); i < layoutControllers.size(); ++i)
        if (layoutControllers[i].owner->IsActiveAndEnabled()) return true;
    return false;
}

void SortUIComponents(const SceneObject& object, UIComponents& into)
{
    const std::vector<int> ids = std::move(into.componentIds);
    into = UIComponents();
    std::vector<UIComponents::Entry<ILayoutController>> groups;
    for (const auto& component : object.GetAllComponents()) {
        Component* raw = component.get();
        into.componentIds.push_back(raw->GetInstanceID());
        auto* behaviour = dynamic_cast<UIBehaviour*>(raw);
        if (!behaviour) continue;
        into.behaviours.push_back(behaviour);
        if (auto* graphic = dynamic_cast<Graphic*>(raw)) into.graphics.push_back(graphic);
        if (auto* element = dynamic_cast<ILayoutElement*>(raw)) into.layoutElements.push_back({behaviour, element});
        if (auto* controller = dynamic_cast<ILayoutController*>(raw)) {
            if (dynamic_cast<ILayoutGroup*>(raw))
                groups.push_back({behaviour, controller});
            else
                into.layoutControllers.push_back({behaviour, controller});
        }
        if (auto* element = dynamic_cast<LayoutElement*>(raw)) into.layoutElementComponents.push_back(element);
        if (auto* group = dynamic_cast<CanvasGroup*>(raw)) into.canvasGroups.push_back(group);
        if (auto* canvas = dynamic_cast<Canvas*>(raw)) into.canvases.push_back(canvas);
        if (auto* mask = dynamic_cast<Mask*>(raw)) into.masks.push_back(mask);
        if (auto* mask = dynamic_cast<RectMask2D*>(raw)) into.rectMasks.push_back(mask);
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(raw)) into.meshEffects.push_back(effect);
        if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(raw)) into.raycastFilters.push_back({behaviour, filter});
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
