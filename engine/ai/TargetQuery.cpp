/*
 * Gathers the candidate objects for distance and sight conditions and tests whether a line to a
 * target is free.
 */
#include "engine/ai/TargetQuery.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace engine::ai {

void TargetQuery::Declare(FieldList& fields)
{
    fields.Add("targetObject", targetObject);
    fields.Add("targetTag", targetTag);
    fields.Add("targetObjects", targetObjects);
    fields.Add("objectLayerMask", objectLayerMask);
}

void TargetQuery::Collect(const SceneObject* self, std::vector<Ref<SceneObject>>& out) const
{
    out.clear();
    auto add = [&](SceneObject* object) {
        if (object && object != self) out.emplace_back(object);
    };
    // The first source that is set decides alone. A `targetObject` that is the body itself, or a
    // tag that no object carries, leaves `out` empty instead of falling through to the next
    // source.
    if (SceneObject* single = targetObject.Get()) {
        add(single);
    } else if (!targetTag.Value().empty()) {
        for (SceneObject* tagged : SceneObject::FindGameObjectsWithTag(targetTag.Value()))
            add(tagged);
    } else if (!targetObjects.Value().empty()) {
        for (const Ref<SceneObject>& listed : targetObjects.Value())
            add(listed.Get());
    } else if (objectLayerMask != 0) {
        Engine::Current().VisitObjects([&](SceneObject& object) {
            // Layer n is bit n of the mask: a mask of 12 (8 + 4) accepts the layers 2 and 3.
            if (object.IsActiveInHierarchy() && (objectLayerMask & (1 << object.GetLayer())) != 0) add(&object);
            return true;
        });
    }
}

bool HasLineOfSight(Vector3 from, const Transform& target, Vector3 to, int ignoreLayerMask)
{
    const auto hit = Physics::Linecast(from, to, ~ignoreLayerMask, QueryTriggerInteraction::Ignore);
    if (!hit) return true;
    const Transform* first = hit->GetTransform();
    // Parent and child are checked both ways, so a hit on a limb's collider counts for a target
    // that is the whole body, and the reverse.
    return !first || first == &target || first->IsChildOf(target) || target.IsChildOf(*first);
}

}  // namespace engine::ai
