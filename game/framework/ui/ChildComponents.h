#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game {

// The components of type T on the direct children of a layout part, in child order; children without one and a
// missing part give nothing.
template <class T>
std::vector<engine::Ref<T>> ChildrenWith(const engine::Transform* parent)
{
    std::vector<engine::Ref<T>> found;
    if (!parent) return found;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (T* component = parent->GetChild(i)->GetSceneObject()->GetComponent<T>()) found.emplace_back(component);
    return found;
}

template <class T>
std::vector<engine::Ref<T>> ChildrenWith(const engine::Ref<engine::SceneObject>& parent)
{
    return ChildrenWith<T>(parent ? parent->GetTransform() : nullptr);
}

}  // namespace game
