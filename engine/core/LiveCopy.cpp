#include "engine/core/LiveCopy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace detail {
void ForgetRef(std::shared_ptr<RefBlock>* slot)
{
    // A handle that dies during the copy (a temporary) leaves the list; the latest enrolled go first.
    auto& slots = refEnrolment->slots;
    for (std::size_t i = slots.size(); i-- > 0;) {
        if (slots[i] != slot) continue;
        slots[i] = slots.back();
        slots.pop_back();
        return;
    }
}
}  // namespace detail

namespace {
std::string TypeName(const Component& component)
{
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// The lists of finished copies, kept with their capacity (a copy within a copy's wake-up takes a second set). So a
// copy asks for no large block of its own: one asked for after many small blocks were freed makes the allocator
// sweep them all, which cost more than the rest of the copy.
constexpr std::size_t SpareListsKept = 4;
template <class Lists>
std::vector<std::unique_ptr<Lists>>& SpareLists()
{
    thread_local std::vector<std::unique_ptr<Lists>> spare;
    return spare;
}

// Enrols the handles made while it lives; a nested enrolment (none today) is restored after.
class EnrolmentScope
{
public:
    explicit EnrolmentScope(detail::RefEnrolment& enrolment) : previous(detail::refEnrolment)
    {
        detail::refEnrolment = &enrolment;
    }
    ~EnrolmentScope() { detail::refEnrolment = previous; }
    EnrolmentScope(const EnrolmentScope&) = delete;
    EnrolmentScope& operator=(const EnrolmentScope&) = delete;

private:
    detail::RefEnrolment* previous;
};
}  // namespace

LiveCopy::LiveCopy(const SceneObject& original)
    : original(original), lists(TakeLists()), copies(lists->copies), made(lists->made), enrolment(lists->enrolment)
{}

LiveCopy::~LiveCopy()
{
    copies.clear();
    made.clear();
    enrolment.slots.clear();
    auto& spare = SpareLists<Lists>();
    if (spare.size() < SpareListsKept) spare.push_back(std::move(lists));
}

std::unique_ptr<LiveCopy::Lists> LiveCopy::TakeLists()
{
    auto& spare = SpareLists<Lists>();
    if (spare.empty()) return std::make_unique<Lists>();
    std::unique_ptr<Lists> taken = std::move(spare.back());
    spare.pop_back();
    return taken;
}

SceneObject* LiveCopy::Make(const SceneObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation)
{
    LiveCopy copy(original);
    if (const Component* uncopiable = copy.FindUncopiable(original)) {
        Log::Error("Instantiate of '" + original.GetPath() + "' failed: the component " + TypeName(*uncopiable) +
                   " of '" + uncopiable->GetSceneObject()->GetPath() + "' cannot be copied; nothing was made.");
        return nullptr;
    }
    copy.made.reserve(copy.objectCount);
    copy.copies.reserve(copy.objectCount + copy.componentCount);
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    SceneObject* root = nullptr;
    try {
        root = copy.CopyHierarchy(original, nullptr);
        root->name += "(Clone)";
        copy.PointHandlesAtCopies();
        copy.Place(*root, parent, position, rotation);
    } catch (const std::exception& error) {
        Log::Error("Instantiate of '" + original.GetPath() + "' failed: " + error.what() + "; nothing was made.");
        copy.Discard();
        root = nullptr;
    }
    engine.EndBuild();
    return root;
}

const Component* LiveCopy::FindUncopiable(const SceneObject& original)
{
    const Component* found = nullptr;
    original.VisitHierarchy(true, [&](const SceneObject& object) {
        ++objectCount;
        componentCount += object.components.size();
        for (const auto& component : object.components)
            if (!component->cloner) found = component.get();
        return found == nullptr;
    });
    return found;
}

SceneObject* LiveCopy::CopyHierarchy(const SceneObject& from, Transform* parentCopy)
{
    // The copy of the original's transform is the new object's own from the start.
    std::unique_ptr<Component> transform = CopyComponent(*from.transform);
    SceneObject* object = Engine::Current().Register(std::unique_ptr<SceneObject>(new SceneObject(
        from.name, std::unique_ptr<Transform>(static_cast<Transform*>(transform.release())), from.components.size())));
    made.emplace_back(object);
    object->tag = from.tag;
    object->layer = from.layer;
    object->activeSelf = from.activeSelf;
    copies.emplace_back(const_cast<SceneObject*>(&from), object);
    for (std::size_t i = 1; i < from.components.size(); ++i) {
        object->components.push_back(CopyComponent(*from.components[i]));
        object->components.back()->owner = object;
    }
    if (parentCopy) {
        // Linked directly: the copy's layout values already are the original's under an identical parent.
        object->transform->parent = parentCopy;
        parentCopy->children.push_back(object->transform);
    }
    object->transform->children.reserve(from.transform->children.size());
    for (const Transform* child : from.transform->children)
        CopyHierarchy(*child->GetSceneObject(), object->transform);
    return object;
}

std::unique_ptr<Component> LiveCopy::CopyComponent(const Component& from)
{
    std::unique_ptr<Component> component;
    {
        EnrolmentScope scope(enrolment);
        component = from.cloner(from);
    }
    copies.emplace_back(const_cast<Component*>(&from), component.get());
    return component;
}

void LiveCopy::PointHandlesAtCopies()
{
    for (const auto& [from, to] : copies)
        if (from->refBlock) from->refBlock->copy = to;
    for (std::shared_ptr<detail::RefBlock>* slot : enrolment.slots)
        if (*slot && (*slot)->copy) *slot = (*slot)->copy->GetRefBlock();
    for (const auto& [from, to] : copies)
        if (from->refBlock) from->refBlock->copy = nullptr;
    enrolment.slots.clear();
}

void LiveCopy::Place(SceneObject& root, Transform* parent, const Vector3* position, const Quaternion* rotation) const
{
    Transform& transform = *root.transform;
    if (parent) {
        transform.SetParent(parent, false);
    } else if (original.transform->parent) {
        transform.SetPositionAndRotation(original.transform->GetPosition(), original.transform->GetRotation());
    }
    if (position) transform.SetPosition(*position);
    if (rotation) transform.SetRotation(*rotation);
}

void LiveCopy::Discard()
{
    enrolment.slots.clear();
    Engine& engine = Engine::Current();
    // The last made first: children go before their parents, so none is left dangling.
    for (auto at = made.rbegin(); at != made.rend(); ++at)
        engine.DestroyObjectNow(**at);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent)
{
    if (!original) {
        Log::Error("Instantiate of a none object; nothing is made.");
        return nullptr;
    }
    return LiveCopy::Make(*original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent)
{
    if (!original) {
        Log::Error("Instantiate of a none object; nothing is made.");
        return nullptr;
    }
    return LiveCopy::Make(*original, parent, &position, &rotation);
}

}  // namespace engine
