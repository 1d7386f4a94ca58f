#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Instantiate of a live object: a copy of its whole hierarchy with every component's current values. Handles held
/// by the copied components that point inside the copied hierarchy point at the copies; the rest are kept. A
/// component whose type cannot be copied fails the whole call (an error line naming it, nothing made).
class LiveCopy
{
public:
    /// The root copy, woken as Instantiate wakes a template's copy; none when something could not be copied.
    static SceneObject* Make(const SceneObject& original, Transform* parent, const Vector3* position,
                             const Quaternion* rotation);

private:
    struct Lists
    {
        std::vector<std::pair<Object*, Object*>> copies;  // original, copy
        std::vector<SceneObject*> made;  // nothing can destroy them before the copy ends (callbacks wait for it)
        detail::RefEnrolment enrolment;
    };
    explicit LiveCopy(const SceneObject& original);
    ~LiveCopy();
    LiveCopy(const LiveCopy&) = delete;
    LiveCopy& operator=(const LiveCopy&) = delete;
    static std::unique_ptr<Lists> TakeLists();
    // Also counts what the copy will make.
    const Component* FindUncopiable(const SceneObject& original);
    SceneObject* CopyHierarchy(const SceneObject& from, Transform* parentCopy);
    std::unique_ptr<Component> CopyComponent(const Component& from);
    void PointHandlesAtCopies();
    void Place(SceneObject& root, Transform* parent, const Vector3* position, const Quaternion* rotation) const;
    void Discard();

    const SceneObject& original;
    std::unique_ptr<Lists> lists;  // emptied and kept for the next copy
    std::vector<std::pair<Object*, Object*>>& copies;
    std::vector<SceneObject*>& made;
    detail::RefEnrolment& enrolment;
    std::size_t objectCount = 0;
    std::size_t componentCount = 0;
};

/// A copy of the live object `original` (with its children) under `parent`, keeping its local pose; with no
/// parent, at the original's world pose. Named "<name>(Clone)". Awake and OnEnable run during the call.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
/// A copy placed at a world pose.
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

/// A copy of the component's whole object; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr)
{
    if (!original) return static_cast<T*>(nullptr);
    const SceneObject* from = original->GetSceneObject();
    SceneObject* copy = Instantiate(from, parent);
    if (!copy) return nullptr;
    const auto& fromComponents = from->GetAllComponents();
    for (std::size_t i = 0; i < fromComponents.size(); ++i)
        if (fromComponents[i].get() == original) return static_cast<T*>(copy->GetAllComponents()[i].get());
    return nullptr;
}

}  // namespace engine
