#pragma once
#include "engine/ai/FieldList.h"

#include <vector>

namespace engine {
class Transform;
}

namespace engine::ai {

/// The objects a distance or sight condition looks at, in this order of precedence: `targetObject`; every active
/// object tagged `targetTag`; the list `targetObjects`; every active object on a layer of `objectLayerMask`.
/// The tree's own body is never a candidate.
struct TargetQuery
{
    SharedSceneObject targetObject;
    SharedString targetTag;
    SharedSceneObjectList targetObjects;
    int objectLayerMask = 0;

    void Declare(FieldList& fields);
    void Collect(const SceneObject* self, std::vector<Ref<SceneObject>>& out) const;
};

/// True when nothing on the layers outside `ignoreLayerMask` lies between `from` and `to`, or what lies first is
/// the target itself (one of its parts, or an object the target is part of).
bool HasLineOfSight(Vector3 from, const Transform& target, Vector3 to, int ignoreLayerMask);

}  // namespace engine::ai
