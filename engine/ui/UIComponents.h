#pragma once
#include "engine/core/InlineVector.h"

#include <cstddef>

namespace engine {

class Behaviour;
class BaseMeshEffect;
class Canvas;
class CanvasGroup;
class Graphic;
class ICanvasEffect;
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

    InlineVector<UIBehaviour*, 4> behaviours;
    InlineVector<Graphic*, 1> graphics;
    InlineVector<Entry<ILayoutElement>, 2> layoutElements;
    InlineVector<Entry<ILayoutController>, 1> layoutControllers;  // self controllers (fitters) first, then groups
    int layoutGroupStart = 0;                                     // index of the first group in layoutControllers
    InlineVector<LayoutElement*, 1> layoutElementComponents;
    InlineVector<CanvasGroup*, 1> canvasGroups;
    InlineVector<Canvas*, 1> canvases;
    InlineVector<Mask*, 1> masks;
    InlineVector<RectMask2D*, 1> rectMasks;
    InlineVector<BaseMeshEffect*, 1> meshEffects;
    InlineVector<Entry<ICanvasRaycastFilter>, 1> raycastFilters;
    InlineVector<Entry<ICanvasEffect>, 1> canvasEffects;  // any behaviour, not only UI ones

    /// The first enabled one of a list, or none.
    template <class T, std::size_t N>
    static T* FirstEnabled(const InlineVector<T*, N>& list);
    bool HasEnabledLayoutGroup() const;
    /// Empties every list, keeping their storage.
    void Clear();

    // The object's components when sorted: components are only appended or removed, so the count and the last
    // one's instance id tell any change.
    std::size_t componentCount = 0;
    int lastComponentId = 0;
};

/// The sorted components of `object`: cached on a RectTransform and refreshed when its components change;
/// sorted afresh for an object with a plain Transform.
const UIComponents& UIComponentsOf(const SceneObject& object);
/// Sorts `object`'s components into `into`.
void SortUIComponents(const SceneObject& object, UIComponents& into);

}  // namespace engine

#include "engine/core/Behaviour.h"

namespace engine {

template <class T, std::size_t N>
T* UIComponents::FirstEnabled(const InlineVector<T*, N>& list)
{
    for (T* item : list)
        if (item->IsActiveAndEnabled()) return item;
    return nullptr;
}

}  // namespace engine
