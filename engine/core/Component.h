#pragma once
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

/// Base of everything attached to a scene object. The object owns its components; game code adds them with
/// SceneObject::AddComponent and removes them with Destroy.
class Component : public Object
{
public:
    SceneObject* GetSceneObject() const { return owner; }
    Transform* GetTransform() const;
    const std::string& GetName() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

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

    /// True once Destroy has been called on this component or its object (it still exists until the frame ends).
    bool IsDestroyPending() const { return destroyPending; }

    /// This component as a Behaviour, or none: the frame loop asks it of every component, and a cast costs more.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    /// Makes a copy of a component of the same type (set by AddComponent; none when the type cannot be copied).
    using Cloner = std::unique_ptr<Component> (*)(const Component& original);

protected:
    Component() = default;
    /// A copy belongs to no object until the live copy attaches it.
    Component(const Component& other) : Object(other), cloner(other.cloner) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class LiveCopy;
    SceneObject* owner = nullptr;
    bool destroyPending = false;
    Cloner cloner = nullptr;
};

namespace detail {
/// The copy of a T through its copy constructor, for types that have one.
template <class T>
Component::Cloner ClonerFor()
{
    if constexpr (std::is_copy_constructible_v<T>)
        return [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    else
        return nullptr;
}
}  // namespace detail

}  // namespace engine

// The member templates above are defined in SceneObject.h, once SceneObject is complete.
#include "engine/core/SceneObject.h"
