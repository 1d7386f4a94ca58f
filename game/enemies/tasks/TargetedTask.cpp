#include "game/enemies/tasks/TargetedTask.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Transform* TargetedTask::CacheTarget()
{
    engine::SceneObject* object = GetDefaultSceneObject(targetSceneNode.Get());
    if (object != prevSceneNode.Get() || !targetTransform) {
        prevSceneNode = object;
        targetTransform = object ? object->GetTransform() : nullptr;
    }
    return targetTransform.Get();
}

}  // namespace game
