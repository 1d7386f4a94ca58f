/*
 * Sorts an object's components by UI kind into one pooled block, so later lookups read ready-made
 * lists. UIComponentsOf is the way in: for a RectTransform it returns that transform's own lists;
 * for a plain object it first asks a cached yes-or-no check, then sorts into a shared scratch.
 * SortUIComponents counts slots, reserves the block and fills it in a second pass, with CastsOf
 * supplying pointer offsets per type. The type table, the cached answers and the scratch are
 * statics without a lock, so calls must not overlap across threads.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/InlineVector.h"
#include "engine/core/ObjectPool.h"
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
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

bool UIComponents::HasEnabledLayoutGroup() const
{
    const auto controllers = LayoutControllers();
    // Starts at the first group, so fitters in front of it do not count. With no block, the start
    // and the size are both 0 and the answer is false.
    for (std::size_t i = LayoutGroupStart(); i < controllers.size(); ++i)
        if (controllers[i].owner->IsActiveAndEnabled()) return true;
    return false;
}

UIComponents::~UIComponents()
{
    // The pool is told the allocated size, header plus capacity, not the slots in use. The slots
    // hold plain pointers to components that the object owns, so nothing in them needs destroying.
    if (block) ObjectPool::Release(block, sizeof(Block) + block->capacity * sizeof(Slot));
}

void UIComponents::Reserve(std::size_t slots)
{
    // List starts and the capacity are 16-bit, so 65535 slots are the most a block can address.
    if (slots > std::numeric_limits<std::uint16_t>::max()) throw std::length_error("too many UI components");
    // The fresh header zeroes the counts and starts, which empties every list, and carries the old
    // capacity over because a later release needs it.
    if (block && block->capacity >= slots) {
        *block = Block{0, 0, block->capacity};
        return;
    }
    if (block) ObjectPool::Release(block, sizeof(Block) + block->capacity * sizeof(Slot));
    // Cleared before allocating: if that throws, the destructor does not release the old block a
    // second time.
    block = nullptr;
    // Zero slots still make a header, which is how IsSorted tells an object without UI from one
    // never sorted.
    void* memory = ObjectPool::Allocate(sizeof(Block) + slots * sizeof(Slot));
    block = new (memory) Block{0, 0, std::uint16_t(slots)};
}

namespace {
// Where each UI interface sits inside one component type, found once per type: sorting an object's components then
// costs a type lookup per component instead of a dozen dynamic casts.
struct TypeCasts
{
    // Not 0, because an interface at the very start of a component really has offset 0.
    static constexpr std::ptrdiff_t None = std::numeric_limits<std::ptrdiff_t>::min();
    const std::type_info* type = nullptr;
    std::ptrdiff_t behaviour = None, graphic = None, element = None, controller = None, group = None,
                   layoutElement = None, canvasGroup = None, canvas = None, mask = None, rectMask = None, effect = None,
                   filter = None, canvasEffect = None;
};

template <class T>
std::ptrdiff_t OffsetOf(Component* raw)
{
    // The distance from the Component part to the T part is the same in every object of one exact
    // type, so measuring it on one instance serves them all.
    T* cast = dynamic_cast<T*>(raw);
    return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(raw) : TypeCasts::None;
}

template <class T>
T* At(Component* raw, std::ptrdiff_t offset)
{
    // Right only when `raw` has the exact type the offset was measured on, so offsets must come
    // from CastsOf for that same component.
    return offset == TypeCasts::None ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(raw) + offset);
}

const TypeCasts& CastsOf(Component* raw)
{
    // By the type's identity: the program has one type_info object per type.
    static std::unordered_map<const std::type_info*, std::unique_ptr<TypeCasts>> known;
    // Dereferenced so that typeid names the most derived type; the offsets of a base class need
    // not hold for it.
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
    // Each TypeCasts sits behind its own pointer, so references handed out stay valid when the
    // table grows and rehashes.
    return *known.emplace(type, std::move(casts)).first->second;
}

bool HasUIBehaviour(const SceneObject& object)
{
    // A canvas effect counts even on a component that is no UIBehaviour, since SortUIComponents
    // lists those too.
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
    // Swapping the last of three components for another keeps the count at 3 but changes lastId,
    // so the answer is worked out again.
    const Seen now{object.GetInstanceID(), all.size(), all.empty() ? 0 : all.back()->GetInstanceID(), false};
    if (const auto found = seen.find(&object); found != seen.end()) {
        const Seen& was = found->second;
        if (was.objectId == now.objectId && was.count == now.count && was.lastId == now.lastId) return was.hasUI;
    }
    // Done before the entry is taken, as clearing afterwards would leave that reference dangling.
    if (seen.size() >= Limit) seen.clear();
    Seen& entry = seen[&object];
    entry = now;
    entry.hasUI = HasUIBehaviour(object);
    return entry.hasUI;
}
}  // namespace

// Replaces whatever `into` held. The counting and the filling pass must test the same conditions:
// a component filled but not counted would write into the next list's slots.
void SortUIComponents(const SceneObject& object, UIComponents& into)
{
    using Self = UIComponents;
    constexpr std::size_t Pair = 2;  // slots of an entry
    const auto& all = object.GetAllComponents();
    // First the size of each list, then one block for all of them.
    InlineVector<const TypeCasts*, 8> kinds;
    std::array<std::size_t, Self::ListCount> slots{};
    std::size_t groups = 0;
    for (const auto& component : all) {
        Component* raw = component.get();
        const TypeCasts& casts = CastsOf(raw);
        // Kept by index, so the second pass needs no further type lookups.
        kinds.push_back(&casts);
        // Comes before the UIBehaviour test because a canvas effect may sit on any behaviour. The
        // lists below take UIBehaviours only.
        if (casts.canvasEffect != TypeCasts::None && raw->AsBehaviour()) slots[Self::CanvasEffectList] += Pair;
        if (casts.behaviour == TypeCasts::None) continue;
        slots[Self::BehaviourList] += 1;
        // A comparison adds 0 or 1 slot; times Pair it adds 0 or 2, for lists that store an owner
        // beside the item.
        slots[Self::GraphicList] += casts.graphic != TypeCasts::None;
        slots[Self::LayoutElementList] += Pair * (casts.element != TypeCasts::None);
        slots[Self::LayoutControllerList] += Pair * (casts.controller != TypeCasts::None);
        groups += casts.controller != TypeCasts::None && casts.group != TypeCasts::None;
        slots[Self::LayoutElementComponentList] += casts.layoutElement != TypeCasts::None;
        slots[Self::CanvasGroupList] += casts.canvasGroup != TypeCasts::None;
        slots[Self::CanvasList] += casts.canvas != TypeCasts::None;
        slots[Self::MaskList] += casts.mask != TypeCasts::None;
        slots[Self::RectMaskList] += casts.rectMask != TypeCasts::None;
        slots[Self::MeshEffectList] += casts.effect != TypeCasts::None;
        slots[Self::RaycastFilterList] += Pair * (casts.filter != TypeCasts::None);
    }
    std::size_t total = 0;
    for (std::size_t count : slots)
        total += count;
    into.Reserve(total);
    Self::Block& block = *into.block;
    // Written after Reserve, which resets the header. The count and last id let a later check see
    // that the components changed.
    block.componentCount = std::uint32_t(all.size());
    if (!all.empty()) block.lastComponentId = all.back()->GetInstanceID();
    std::array<std::size_t, Self::ListCount> at{};
    // A running sum: with 2 behaviours, 1 graphic and 1 layout element the starts are 0, 2, 3 and
    // 5. `at` begins at the same slots and moves on as each list fills.
    for (std::size_t list = 0, first = 0; list < Self::ListCount; first += slots[list], ++list) {
        block.start[list] = std::uint16_t(first);
        at[list] = first;
    }
    block.start[Self::ListCount] = std::uint16_t(total);
    const std::size_t controllerCount = slots[Self::LayoutControllerList] / Pair;
    // Of three controllers with one group among them, groupStart is 2 and groupAt begins 4 slots
    // into the list. Two cursors put fitters first in a single pass, and both parts keep the
    // component order.
    block.groupStart = std::uint16_t(controllerCount - groups);
    std::size_t groupAt = at[Self::LayoutControllerList] + block.groupStart * Pair;

    for (std::size_t i = 0; i < all.size(); ++i) {
        Component* raw = all[i].get();
        const TypeCasts& casts = *kinds[i];
        if (auto* effect = At<ICanvasEffect>(raw, casts.canvasEffect); effect && raw->AsBehaviour())
            into.Put(at[Self::CanvasEffectList], Self::Entry<ICanvasEffect>{raw->AsBehaviour(), effect});
        auto* behaviour = At<UIBehaviour>(raw, casts.behaviour);
        if (!behaviour) continue;
        into.Put(at[Self::BehaviourList], behaviour);
        if (auto* graphic = At<Graphic>(raw, casts.graphic)) into.Put(at[Self::GraphicList], graphic);
        if (auto* element = At<ILayoutElement>(raw, casts.element))
            into.Put(at[Self::LayoutElementList], Self::Entry<ILayoutElement>{behaviour, element});
        if (auto* controller = At<ILayoutController>(raw, casts.controller))
            into.Put(casts.group != TypeCasts::None ? groupAt : at[Self::LayoutControllerList],
                     Self::Entry<ILayoutController>{behaviour, controller});
        if (auto* element = At<LayoutElement>(raw, casts.layoutElement))
            into.Put(at[Self::LayoutElementComponentList], element);
        if (auto* group = At<CanvasGroup>(raw, casts.canvasGroup)) into.Put(at[Self::CanvasGroupList], group);
        if (auto* canvas = At<Canvas>(raw, casts.canvas)) into.Put(at[Self::CanvasList], canvas);
        if (auto* mask = At<Mask>(raw, casts.mask)) into.Put(at[Self::MaskList], mask);
        if (auto* mask = At<RectMask2D>(raw, casts.rectMask)) into.Put(at[Self::RectMaskList], mask);
        if (auto* effect = At<BaseMeshEffect>(raw, casts.effect)) into.Put(at[Self::MeshEffectList], effect);
        if (auto* filter = At<ICanvasRaycastFilter>(raw, casts.filter))
            into.Put(at[Self::RaycastFilterList], Self::Entry<ICanvasRaycastFilter>{behaviour, filter});
    }
}

const UIComponents& UIComponentsOf(const SceneObject& object)
{
    // By exact type first: this runs for every object on every walk up a UI hierarchy, and a failed cast is dear.
    const Transform* transform = object.GetTransform();
    if (typeid(*transform) == typeid(RectTransform))
        return static_cast<const RectTransform*>(transform)->GetUIComponents();
    // A type derived from RectTransform fails the exact test above and is caught by this cast; a
    // plain Transform skips it.
    if (typeid(*transform) != typeid(Transform))
        if (const auto* rect = dynamic_cast<const RectTransform*>(transform)) return rect->GetUIComponents();
    // Plain objects (a body that carries a world-space bar, the scene's roots) are passed on every walk up from a
    // canvas or graphic; most hold no UI at all, which is found without building lists.
    static const UIComponents none;
    // `none` has no block, so each of its lists reads as empty.
    if (!HasUIBehaviourCached(object)) return none;
    // Reused for every plain object with UI, which saves a new block when the old one is large
    // enough. The returned reference therefore describes this object only until the next such
    // call; take what is needed before walking on.
    static UIComponents scratch;
    SortUIComponents(object, scratch);
    return scratch;
}

}  // namespace engine
