/*
 * Searches a transform's descendants by tag or by name, and edits single parts of its placement.
 * The two searches differ in order: the tag search goes level by level and can return the starting
 * transform, while the name search goes down one branch at a time and looks only below the start.
 * The axis setters share two helpers that read the whole vector, change one component and write it
 * back. The transform passed in must not be null.
 */
#include "game/framework/core/TransformExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <deque>

namespace game {

engine::Transform* TransformExtensions::FindChild_ByTag(engine::Transform* transform, std::string_view tag)
{
    // First in, first out: children wait behind the rest of their own level, so a match nearer the
    // root wins over a deeper one.
    std::deque<engine::Transform*> queue{transform};
    while (!queue.empty()) {
        engine::Transform* at = queue.front();
        queue.pop_front();
        // Tested before the children are queued, so a match ends the search without looking below
        // it.
        if (at->GetSceneObject()->CompareTag(tag)) return at;
        for (int i = 0; i < at->GetChildCount(); ++i)
            queue.push_back(at->GetChild(i));
    }
    return nullptr;
}

void TransformExtensions::InitTransformLocal(engine::Transform* transform)
{
    // Local values are relative to the parent, so this places the transform exactly on its parent,
    // unscaled and unrotated against it.
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalScale(engine::Vector3::One());
    transform->SetLocalRotation(engine::Quaternion::Identity());
}

namespace {
// Works on a copy of the world position; the edit reaches the transform only through the final
// SetPosition, which keeps the other two axes.
template <class Edit>
void EditPosition(engine::Transform* transform, Edit edit)
{
    engine::Vector3 position = transform->GetPosition();
    edit(position);
    transform->SetPosition(position);
}

// The same steps in the parent's space.
template <class Edit>
void EditLocalPosition(engine::Transform* transform, Edit edit)
{
    engine::Vector3 position = transform->GetLocalPosition();
    edit(position);
    transform->SetLocalPosition(position);
}
}  // namespace

void TransformExtensions::SetPositionX(engine::Transform* t, float x)
{
    EditPosition(t, [x](engine::Vector3& p) { p.x = x; });
}
void TransformExtensions::SetPositionY(engine::Transform* t, float y)
{
    EditPosition(t, [y](engine::Vector3& p) { p.y = y; });
}
void TransformExtensions::SetPositionZ(engine::Transform* t, float z)
{
    EditPosition(t, [z](engine::Vector3& p) { p.z = z; });
}
void TransformExtensions::SetLocalPositionX(engine::Transform* t, float x)
{
    EditLocalPosition(t, [x](engine::Vector3& p) { p.x = x; });
}
void TransformExtensions::SetLocalPositionY(engine::Transform* t, float y)
{
    EditLocalPosition(t, [y](engine::Vector3& p) { p.y = y; });
}
void TransformExtensions::SetLocalPositionZ(engine::Transform* t, float z)
{
    EditLocalPosition(t, [z](engine::Vector3& p) { p.z = z; });
}

engine::Transform* TransformExtensions::GetChildByName(engine::Transform* transform, std::string_view name,
                                                       bool recursive, bool includeInactive)
{
    for (int i = 0; i < transform->GetChildCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        // Skips the child with its whole branch, so nothing below an inactive child is found
        // either.
        if (!includeInactive && !child->GetSceneObject()->IsActiveInHierarchy()) continue;
        // The child is compared before its own children, yet its branch is finished before the
        // next sibling. With children A and X, where A also has a child X, a recursive search
        // returns the X under A.
        if (child->GetSceneObject()->GetName() == name) return child;
        if (recursive)
            if (engine::Transform* found = GetChildByName(child, name, true, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace game
