#pragma once
#include <vector>

namespace engine {

class Behaviour;
class BaseMeshEffect;
class Canvas;
class CanvasGroup;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class Mask;
class RectMask2D;
class SceneObject;
class UIBehaviour;

/// The UI components of one object sorted by kind, so that the per-frame passes (layout, batching, raycasts) find
/// them without a type test per component. Each list keeps the object's component order; enabled state is not
/// part of it (check IsActiveAndEnabled at use).
struct UIComponents
{
    template <class T>
    struct Entry
    {
        Behaviour* owner = nullptr;
        T* item = nullptr;
    };

    std::vector<UIBehaviour*> behaviours;
    std::vector<Graphic*> graphics;
    std::vector<Entry<ILayoutElement>> layoutElements;
    std::vector<Entry<ILayoutController>> layoutControllers;  // self controllers (fitters) first, then groups
    int layoutGroupStart = 0;                                 // index of the first group in layoutControllers
    std::vector<LayoutElement*> layoutElementComponents;
    std::vector<CanvasGroup*> canvasGroups;
    std::vector<Canvas*> canvases;
    std::vector<Mask*> masks;
    std::vector<RectMask2D*> rectMasks;
    std::vector<BaseMeshEffect*> meshEffects;
    std::vector<Entry<ICanvasRaycastFilter>> raycastFilters;

    /// The first enabled one of a list, or none.
    template <class T>
    static T* FirstEnabled(const std::vector<T*>& list);
    bool HasEnabledLayoutGroup() const;

    std::vector<int> componentIds;  // instance ids of the object's components when sorted
};

/// The sorted components of `object`: cached on a RectTransform and refreshed when its components change;
/// sorted afresh for an object with a plain Transform.
const UIComponents& UIComponentsOf(const SceneObject& object);
/// Sorts `object`'s components into `into`.
void SortUIComponents(const SceneObject& object, UIComponents& into);

}  // namespace engine

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
T* UIComponents::FirstEnabled(const std::vector<T*>& list)
{
    for (T* item : list)
        if (item->IsActiveAndEnabled()) return item;
    return nullptr;
}

}  // namespace engine
