/*
 * Hands out scene objects from lists kept by name: the first live inactive copy is placed, reset
 * and activated, and when there is none a new copy is made and added. An object counts as free
 * when it is inactive, so closing it is what returns it to its list. Templates and live originals
 * of the same name share one list. Delayed closing runs as routines on this component, and
 * RemoveKey and RemoveAll destroy the copies as well as forgetting them.
 */
#include "game/framework/resources/SceneNodePool.h"

#include "engine/core/LiveCopy.h"
#include "engine/core/Object.h"
#include "game/framework/resources/IReset.h"

namespace game {

engine::SceneObject* SceneNodePool::CreateObject(const engine::Template* original, engine::Vector3 position,
                                                 engine::Quaternion rotation)
{
    if (!original) throw engine::MissingReferenceError("SceneNodePool.CreateObject was given no template.");
    // Creates an empty list for a new name; a std::map reference stays valid while other names are
    // added.
    auto& copies = ObjectPools[original->GetName()];
    for (const engine::Ref<engine::SceneObject>& ref : copies) {
        engine::SceneObject* copy = ref.Get();
        // Passes over copies that were destroyed, which read as null, and copies still in use.
        if (!copy || copy->IsActiveSelf()) continue;
        copy->GetTransform()->SetPosition(position);
        copy->GetTransform()->SetRotation(rotation);
        // Pose and state are restored while the copy is still inactive, so it is activated with
        // the new ones.
        Reset(copy);
        copy->SetActive(true);
        copy->GetTransform()->SetAsLastSibling();
        return copy;
    }
    engine::SceneObject* made = engine::Instantiate(*original, position, rotation);
    copies.emplace_back(made);
    return made;
}

engine::SceneObject* SceneNodePool::CreateObject(const engine::Template* original, engine::Transform* parent)
{
    // The parent must not be null: its pose is read before the copy is made.
    engine::SceneObject* copy = CreateObject(original, parent->GetPosition(), parent->GetRotation());
    copy->GetTransform()->SetParent(parent, false);
    return copy;
}

engine::SceneObject* SceneNodePool::CreateObject(engine::SceneObject* original, engine::Transform* parent)
{
    if (!original) throw engine::MissingReferenceError("SceneNodePool.CreateObject was given no object to copy.");
    auto& copies = ObjectPools[original->GetName()];
    for (const engine::Ref<engine::SceneObject>& ref : copies) {
        engine::SceneObject* copy = ref.Get();
        if (!copy || copy->IsActiveSelf()) continue;
        // Parent first: the sibling order set next counts among this parent's children.
        copy->GetTransform()->SetParent(parent, false);
        copy->GetTransform()->SetAsLastSibling();
        Reset(copy);
        copy->SetActive(true);
        return copy;
    }
    // The original is usually a hidden row; its copies show.
    engine::SceneObject* made = engine::Instantiate(static_cast<const engine::SceneObject*>(original), parent);
    // A failed copy must not enter the list.
    if (!made) return nullptr;
    made->SetActive(true);
    copies.emplace_back(made);
    return made;
}

// Only looks: the copy stays inactive and is not reset, so two calls in a row return the same one.
engine::SceneObject* SceneNodePool::GetObjectByName(const std::string& name) const
{
    const auto found = ObjectPools.find(name);
    if (found == ObjectPools.end()) return nullptr;
    for (const engine::Ref<engine::SceneObject>& ref : found->second)
        if (engine::SceneObject* copy = ref.Get(); copy && !copy->IsActiveSelf()) return copy;
    return nullptr;
}

void SceneNodePool::Reset(engine::SceneObject* object)
{
    if (auto* resettable = object->GetComponent<IReset>()) resettable->ResetStatus();
}

void SceneNodePool::CloseSceneNodeImmediately(engine::SceneObject* object)
{
    if (object) object->SetActive(false);
}

void SceneNodePool::CloseSceneNodeDelay(engine::SceneObject* object, float delay)
{
    // Held as a Ref so that a copy destroyed during the wait reads as null, which the close
    // ignores.
    StartRoutine(CloseAfter(engine::Ref<engine::SceneObject>(object), delay));
}

engine::Routine SceneNodePool::CloseAfter(engine::Ref<engine::SceneObject> object, float delay)
{
    co_await engine::WaitForSeconds(delay);
    CloseSceneNodeImmediately(object.Get());
}

void SceneNodePool::CloseSceneNodeWithKey(const std::string& name)
{
    const auto found = ObjectPools.find(name);
    if (found == ObjectPools.end()) return;
    for (const engine::Ref<engine::SceneObject>& ref : found->second)
        CloseSceneNodeImmediately(ref.Get());
}

// Cancels the pending delayed closes; those copies stay active until closed another way.
void SceneNodePool::DropDelayStopCoroutine() { StopAllRoutines(); }

// The object only supplies the name: the whole group of that name is destroyed, in use or not.
void SceneNodePool::RemoveKey(engine::SceneObject* object)
{
    const auto found = ObjectPools.find(object->GetName());
    if (found == ObjectPools.end()) return;
    for (const engine::Ref<engine::SceneObject>& ref : found->second)
        engine::Destroy(ref.Get());
    ObjectPools.erase(found);
}

void SceneNodePool::RemoveAll()
{
    for (const auto& [name, copies] : ObjectPools)
        for (const engine::Ref<engine::SceneObject>& ref : copies)
            engine::Destroy(ref.Get());
    ObjectPools = {};
}

}  // namespace game
