#include "game/enemies/tasks/TargetedTask.h"

#include "engine/core/SceneObject.h"
#include "game/enemies/LiveTarget.h"

namespace game {

engine::Transform* TargetedTask::CacheTarget()
{
    engine::SceneObject* object = GetDefaultSceneObject(targetSceneNode.Get());
    // A dead or switched-off target is gone: the task ends and the tree chooses again.
    if (object != GetSceneObject() && !LiveTarget::Holds(object)) object = nullptr;
    if (object != prevSceneNode.Get() || !targetTransform) {
        prevSceneNode = object;
        targetTransform = object ? object->GetTransform() : nullptr;
    }
    return targetTransform.Get();
}

}  // namespace game
