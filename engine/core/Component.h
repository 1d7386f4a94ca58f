#pragma once
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr;
    bool destroyPending = false;
};

}  // namespace engine

// The member templates above are defined in SceneObject.h, once SceneObject is complete.
#include "engine/core/SceneObject.h"
