#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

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
/// part of it (check IsActiveAndEnabled at use). Every list lives in one pooled block made when the object is first
/// sorted: a RectTransform carries a pointer, not a dozen mostly empty lists, which copies of rows would write out.
class UIComponents
{
public:
    template <class T>
    struct Entry
    {
        Behaviour* owner = nullptr;
        T* item = nullptr;
    };

    UIComponents() = default;
    UIComponents(const UIComponents&) = delete;
    UIComponents& operator=(const UIComponents&) = delete;
    ~UIComponents();

    std::span<UIBehaviour* const> Behaviours() const { return List<UIBehaviour*>(BehaviourList); }
    std::span<Graphic* const> Graphics() const { return List<Graphic*>(GraphicList); }
    std::span<const Entry<ILayoutElement>> LayoutElements() const
    {
        return List<Entry<ILayoutElement>>(LayoutElementList);
    }
    /// Self controllers (fitters) first, then groups from LayoutGroupStart on.
    std::span<const Entry<ILayoutController>> LayoutControllers() const
    {
        return List<Entry<ILayoutController>>(LayoutControllerList);
    }
    std::size_t LayoutGroupStart() const { return block ? block->groupStart : 0; }
    std::span<LayoutElement* const> LayoutElementComponents() const
    {
        return List<LayoutElement*>(LayoutElementComponentList);
    }
    std::span<CanvasGroup* const> CanvasGroups() const { return List<CanvasGroup*>(CanvasGroupList); }
    std::span<Canvas* const> Canvases() const { return List<Canvas*>(CanvasList); }
    std::span<Mask* const> Masks() const { return List<Mask*>(MaskList); }
    std::span<RectMask2D* const> RectMasks() const { return List<RectMask2D*>(RectMaskList); }
    std::span<BaseMeshEffect* const> MeshEffects() const { return List<BaseMeshEffect*>(MeshEffectList); }
    std::span<const Entry<ICanvasRaycastFilter>> RaycastFilters() const
    {
        return List<Entry<ICanvasRaycastFilter>>(RaycastFilterList);
    }
    /// Any behaviour, not only UI ones.
    std::span<const Entry<ICanvasEffect>> CanvasEffects() const { return List<Entry<ICanvasEffect>>(CanvasEffectList); }

    /// The first enabled one of a list, or none.
    template <class T>
    static T* FirstEnabled(std::span<T* const> list);
    bool HasEnabledLayoutGroup() const;

    /// Whether the lists were filled. Components are only appended or removed, so the count and the last one's
    /// instance id when sorted tell any change since.
    bool IsSorted() const { return block != nullptr; }
    std::size_t ComponentCount() const { return block ? block->componentCount : 0; }
    int LastComponentId() const { return block ? block->lastComponentId : 0; }

private:
    friend void SortUIComponents(const SceneObject& object, UIComponents& into);

    enum ListIndex
    {
        BehaviourList,
        GraphicList,
        LayoutElementList,
        LayoutControllerList,
        LayoutElementComponentList,
        CanvasGroupList,
        CanvasList,
        MaskList,
        RectMaskList,
        MeshEffectList,
        RaycastFilterList,
        CanvasEffectList,
        ListCount
    };
    using Slot = void*;
    // Followed by `capacity` slots; list i takes slots start[i] to start[i + 1] (an entry takes two).
    struct alignas(Slot) Block
    {
        std::uint32_t componentCount = 0;
        int lastComponentId = 0;
        std::uint16_t capacity = 0;
        std::uint16_t groupStart = 0;
        std::array<std::uint16_t, ListCount + 1> start{};

        std::byte* Slots() { return reinterpret_cast<std::byte*>(this + 1); }
        const std::byte* Slots() const { return reinterpret_cast<const std::byte*>(this + 1); }
    };

    template <class T>
    std::span<const T> List(ListIndex list) const
    {
        if (!block) return {};
        const std::size_t first = block->start[list];
        const std::size_t slots = block->start[list + 1] - first;
        return {std::launder(reinterpret_cast<const T*>(block->Slots() + first * sizeof(Slot))),
                slots * sizeof(Slot) / sizeof(T)};
    }
    /// Room for `slots` with the lists empty, keeping a block that is large enough.
    void Reserve(std::size_t slots);
    template <class T>
    void Put(std::size_t& slot, const T& value)
    {
        new (block->Slots() + slot * sizeof(Slot)) T(value);
        slot += sizeof(T) / sizeof(Slot);
    }

    Block* block = nullptr;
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
T* UIComponents::FirstEnabled(std::span<T* const> list)
{
    for (T* item : list)
        if (item->IsActiveAndEnabled()) return item;
    return nullptr;
}

}  // namespace engine
