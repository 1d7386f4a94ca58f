#pragma once
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

/// The first component of type T on an object active in the hierarchy of any loaded scene; none when there is none.
template <class T>
T* FindObjectOfType(bool includeInactive = false)
{
    T* found = nullptr;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (includeInactive || object.IsActiveInHierarchy()) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

/// Every component of type T on objects active in the hierarchy, in object order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> found;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (includeInactive || object.IsActiveInHierarchy())
            for (T* component : object.GetComponents<T>())
                found.push_back(component);
        return true;
    });
    return found;
}

}  // namespace engine
