/*
 * Makes scene objects, finds them by name, path or tag, and carries changes and messages through
 * their components and hierarchy. An object owns its components, with the Transform in slot 0 and
 * a raw pointer to it beside the list; parent links are held by the transforms. New objects and
 * components are reported to the current engine, whose object list the lookups walk. Messages
 * first gather their receivers as Refs, then call those still alive.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/InlineVector.h"
#include "engine/core/LayerChanges.h"
#include "engine/core/TransformReplacements.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <atomic>

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName))
{
    auto owned = std::make_unique<Transform>();
    owned->owner = this;
    owned->cloner = detail::ClonerFor<Transform>();
    transform = owned.get();
    components.push_back(std::move(owned));
}

SceneObject::SceneObject(std::string objectName, std::unique_ptr<Transform> copiedTransform, std::size_t componentCount)
    : name(std::move(objectName))
{
    // The count includes the transform pushed below, so componentCount - 1 more fit without a
    // reallocation.
    components.reserve(componentCount);
    copiedTransform->owner = this;
    transform = copiedTransform.get();
    components.push_back(std::move(copiedTransform));
}

SceneObject::~SceneObject()
{
    // Components go in reverse order so that later ones never see earlier ones half destroyed.
    while (!components.empty())
        components.pop_back();
}

SceneObject* SceneObject::Create(std::string name)
{
    return Engine::Current().Register(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
}

namespace {
SceneObject* FindRootNamed(std::string_view name)
{
    SceneObject* found = nullptr;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (object.IsActiveInHierarchy() && !object.GetTransform()->GetParent() && object.GetName() == name)
            found = &object;
        // Returning false ends the walk, so among active roots of one name the first one visited
        // wins.
        return found == nullptr;
    });
    return found;
}
}  // namespace

// "/Canvas" looks among roots only, "Canvas" among all objects, and "Canvas/Panel/Button" takes
// the root Canvas and hands "Panel/Button" to Transform::Find. Only the first active root of that
// name is tried, and an inactive target gives null.
SceneObject* SceneObject::Find(std::string_view nameOrPath)
{
    const bool rootOnly = nameOrPath.starts_with('/');
    if (rootOnly) nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !rootOnly) {
        SceneObject* found = nullptr;
        Engine::Current().VisitObjects([&](SceneObject& object) {
            if (object.IsActiveInHierarchy() && object.GetName() == nameOrPath) found = &object;
            return found == nullptr;
        });
        return found;
    }
    SceneObject* root = FindRootNamed(nameOrPath.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* target = root->GetTransform()->Find(nameOrPath.substr(slash + 1));
    if (!target || !target->GetSceneObject()->IsActiveInHierarchy()) return nullptr;
    return target->GetSceneObject();
}

SceneObject* SceneObject::FindWithTag(std::string_view tag)
{
    SceneObject* found = nullptr;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (object.IsActiveInHierarchy() && object.tag == tag) found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<SceneObject*> found;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (object.IsActiveInHierarchy() && object.tag == tag) found.push_back(&object);
        return true;
    });
    return found;
}

namespace {
std::atomic<std::uint64_t> layerChanges{0};
std::atomic<std::uint64_t> transformReplacements{0};
}  // namespace

// Relaxed order is enough for a bare count; it does not promise another thread that the change
// behind a new count is visible to it.
std::uint64_t LayerChanges() { return layerChanges.load(std::memory_order_relaxed); }
std::uint64_t TransformReplacements() { return transformReplacements.load(std::memory_order_relaxed); }

void SceneObject::SetLayer(int value)
{
    if (value < 0 || value >= LayerMask::LayerCount) {
        Log::Error("Layer " + std::to_string(value) + " of '" + GetPath() + "' is out of range 0..31; kept " +
                   std::to_string(layer) + ".");
        return;
    }
    // Setting the same layer again leaves before the counter, so it does not count as a change.
    if (value == layer) return;
    transform->LogChange();
    layer = value;
    layerChanges.fetch_add(1, std::memory_order_relaxed);
}

void SceneObject::SetActive(bool value)
{
    if (activeSelf == value) return;
    activeSelf = value;
    Engine::Current().RefreshActive(*this);
}

// Prepends each ancestor while climbing: "Button", then "Panel/Button", then
// "Canvas/Panel/Button".
std::string SceneObject::GetPath() const
{
    std::string path = name;
    for (const Transform* at = transform->GetParent(); at; at = at->GetParent())
        path = at->GetSceneObject()->GetName() + "/" + path;
    return path;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component)
{
    component->owner = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    // Comes last, so the engine is told of a component that already has its owner and its place in
    // the list.
    Engine::Current().OnComponentAdded(*this, *raw);
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement)
{
    replacement->owner = this;
    // The old transform must still exist here; the assignment to slot 0 below destroys it, and by
    // then the member already points to the new one. Pointers to the old one kept elsewhere dangle
    // afterwards.
    replacement->TakeOver(*transform);
    transform = replacement.get();
    components[0] = std::move(replacement);
    transformReplacements.fetch_add(1, std::memory_order_relaxed);
}

SceneObject* SceneObject::GetParentObject() const
{
    const Transform* parent = transform->GetParent();
    return parent ? parent->GetSceneObject() : nullptr;
}

bool SceneObject::DeliverMessage(std::string_view message, const MessageArg& arg)
{
    // Taken first: a handler may add or destroy components.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : components)
        if (auto* behaviour = component->AsBehaviour()) receivers.emplace_back(behaviour);
    bool received = false;
    // The call stands left of the || so that it runs for each live behaviour; the other way round,
    // the first one to handle the message would silence the rest.
    for (const Ref<Behaviour>& ref : receivers)
        if (Behaviour* behaviour = ref.Get()) received = behaviour->ReceiveMessage(message, arg) || received;
    return received;
}

void SceneObject::SendMessage(std::string_view message, const MessageArg& arg, bool requireReceiver)
{
    // Delivery stands first in the condition, so it happens even when no receiver is required.
    if (!DeliverMessage(message, arg) && requireReceiver)
        Log::Error("SendMessage " + std::string(message) + " has no receiver on '" + GetPath() + "'.");
}

void SceneObject::BroadcastMessage(std::string_view message, const MessageArg& arg, bool requireReceiver)
{
    std::vector<Ref<SceneObject>> targets;
    // An inactive object is skipped with its whole subtree, so a broadcast from an inactive object
    // reaches nobody. The list is complete before the first handler runs, so children added by a
    // handler are left out.
    VisitHierarchy(false, [&](const SceneObject& object) {
        targets.emplace_back(const_cast<SceneObject*>(&object));
        return true;
    });
    bool received = false;
    for (const Ref<SceneObject>& ref : targets)
        if (SceneObject* object = ref.Get()) received = object->DeliverMessage(message, arg) || received;
    if (!received && requireReceiver)
        Log::Error("BroadcastMessage " + std::string(message) + " has no receiver under '" + GetPath() + "'.");
}

void SceneObject::SendMessageUpwards(std::string_view message, const MessageArg& arg, bool requireReceiver)
{
    std::vector<Ref<SceneObject>> targets;
    // Unlike the broadcast, this does not check the active flag. The chain is fixed up front, so a
    // handler that moves the object does not change who is called.
    for (SceneObject* at = this; at; at = at->GetParentObject())
        targets.emplace_back(at);
    bool received = false;
    for (const Ref<SceneObject>& ref : targets)
        if (SceneObject* object = ref.Get()) received = object->DeliverMessage(message, arg) || received;
    if (!received && requireReceiver)
        Log::Error("SendMessageUpwards " + std::string(message) + " has no receiver above '" + GetPath() + "'.");
}

}  // namespace engine
