#pragma once
#include "engine/core/Component.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

#include <functional>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;

/// An object of a scene: name, tag, layer, active flag, one Transform (always the first component) and ordered
/// components. The scene owns it; game code makes one with Create or Instantiate and ends it with Destroy.
class SceneObject final : public Object
{
public:
    /// A new empty object at the root of the active scene (or of the scene being built).
    static SceneObject* Create(std::string name = "GameObject");

    // Lookups over the loaded scenes; like the original, only objects active in the hierarchy are found.
    /// A name, or a path "UICanvas/StackPanel" whose first element is a root object (a leading "/" forces a root).
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    /// Its path from the root, "Canvas/Panel/Button", for log lines.
    std::string GetPath() const;
    /// True once Destroy has been called (the object still exists until the frame ends).
    bool IsDestroyPending() const { return destroyPending; }

    // Components.
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    /// On the object pool: every object has one, and panels make and drop them by the hundred.
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& GetAllComponents() const { return components; }

    /// Calls the handlers registered under `message` on every behaviour of this object; an error line when none
    /// exists and `requireReceiver` is set.
    void SendMessage(std::string_view message, const MessageArg& arg = {}, bool requireReceiver = true);
    /// SendMessage to this object and all its descendants.
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {}, bool requireReceiver = true);
    /// SendMessage to this object, then to each of its parents up to the root.
    void SendMessageUpwards(std::string_view message, const MessageArg& arg = {}, bool requireReceiver = true);

    ~SceneObject() override;

    SceneObject(const SceneObject&) = delete;

private:
    // Calls the message's handlers on this object's behaviours; true when one had a handler.
    bool DeliverMessage(std::string_view message, const MessageArg& arg);
    friend class Engine;
    friend class Transform;
    friend class LiveCopy;
    explicit SceneObject(std::string name);
    // A live copy's object: its copied transform, room for `componentCount` components.
    SceneObject(std::string name, std::unique_ptr<Transform> copiedTransform, std::size_t componentCount);
    Component* Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // Depth first, this object first; `visit` returns false to stop.
    template <class Visit>
    void VisitHierarchy(bool includeInactive, Visit&& visit) const;
    SceneObject* GetParentObject() const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;  // set when the object joins a scene
    bool destroyPending = false;
    bool destroyed = false;          // its destruction is under way
    bool underConstruction = false;  // made inside a template or scene build that has not ended
    Scene* scene = nullptr;
    Transform* transform = nullptr;
    ComponentList components;
    std::size_t registryIndex = 0;  // slot in the engine's object list
};

}  // namespace engine

namespace engine {

template <class T>
T* SceneObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto made = std::make_unique<T>();
    made->cloner = detail::ClonerFor<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        T* raw = made.get();
        ReplaceTransform(std::move(made));
        return raw;
    } else {
        return static_cast<T*>(Attach(std::move(made)));
    }
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& component : components)
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : components)
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const SceneObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&](const SceneObject& object) {
        for (const auto& component : object.components)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* at = this; at; at = at->GetParentObject())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
    return owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return owner->GetComponentInParent<T>();
}

}  // namespace engine

// Every user of a scene object needs its transform.
#include "engine/core/Transform.h"

namespace engine {

template <class Visit>
void SceneObject::VisitHierarchy(bool includeInactive, Visit&& visit) const
{
    // Iterative, so a deep hierarchy cannot overflow the stack; the stop flag ends the whole walk.
    InlineVector<const SceneObject*, 32> stack;
    stack.push_back(this);
    while (!stack.empty()) {
        const SceneObject* at = stack.back();
        stack.pop_back();
        if (!includeInactive && !at->activeInHierarchy) continue;
        if (!visit(*at)) return;
        // Read as a dependent type: Transform is complete where this is used, not always where it is read.
        using Node = std::conditional_t<sizeof(Visit) != 0, Transform, void>;
        const auto& children = static_cast<const Node*>(at->transform)->children;
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back((*child)->GetSceneObject());
    }
}

}  // namespace engine
