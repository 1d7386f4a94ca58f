#pragma once
#include "game/enemies/tasks/EnemyTask.h"

namespace engine {
class Transform;
}

namespace game {

// A task aimed at `targetSceneNode` (the task's own body when the variable is empty). The target's transform is
// looked up again only when the object changes; a dead or inactive target counts as none.
class TargetedTask : public EnemyTask
{
public:
    engine::ai::SharedSceneObject targetSceneNode;

protected:
    // The target's transform now; none once the target is gone.
    engine::Transform* CacheTarget();
    engine::Transform* Target() const { return targetTransform.Get(); }

    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::SceneObject> prevSceneNode;
};

}  // namespace game
